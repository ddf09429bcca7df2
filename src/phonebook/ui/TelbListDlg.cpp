// Apart from TelbDlg on purpose (see there): the table view edits copies of
// its rows and has its own sorting; the menus and toolbar are the shared ones.

#include "phonebook/ui/TelbListDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/ui/GermanCollation.h"
#include "base/ui/ListComforts.h"
#include "base/ui/QtText.h"
#include "phonebook/TelbFileDialogs.h"
#include "phonebook/TelbTextFormats.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbCommands.h"
#include "phonebook/ui/TelbExchange.h"
#include "phonebook/ui/TelbForm.h"
#include "phonebook/ui/TelbMenus.h"
#include "phonebook/ui/TelbSearchDlg.h"
#include "settings/Grundeinst.h"
#include "shell/MenuCommands.h"
#include "shell/ToolbarButtons.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/Registry.h"
#include "shell/ui/WindowPlacement.h"

namespace kalvoran {

namespace {

constexpr int kHilfe = 30608;
constexpr int kHilfeEditor = 30464;
constexpr int kHilfeSpalten = 30610;
constexpr int kTitle = 40042;
constexpr int kKeinEintrag = 40094;
constexpr int kInfo = 40081;
constexpr char kRoom[] = "TlbListXyField";
// Default column widths in 88ths of the list's width. With 880 pixels column 0 gets 100 and column
// 4 gets 300. The shares add up to 184, so with all columns at their defaults the table is wider
// than the view and scrolls.
constexpr int kFaktor[TelbListModel::kSpalten] = {10, 13, 17, 10, 30, 10, 13, 17, 10, 30, 8, 8, 8};
// Columns 0 to 9 can be sorted; the short dial number, the T9 mark and the comment (10 to 12)
// cannot.
constexpr int kSortable = 10;

// The titles of the columns: the lines of one string.
std::vector<std::string> Title() {
    // Splits at line feeds and keeps empty parts, so a missing title in the middle does not shift
    // the later ones. The resize at the end pads with empty titles or drops surplus ones, which
    // lets headerData index the result for every column.
    std::vector<std::string> t;
    const std::string s = LoadStr(kTitle);
    std::size_t von = 0;
    for (;;) {
        const std::size_t bis = s.find('\n', von);
        t.push_back(s.substr(von, bis == std::string::npos ? std::string::npos : bis - von));
        if (bis == std::string::npos)
            break;
        von = bis + 1;
    }
    t.resize(TelbListModel::kSpalten);
    return t;
}

// Bit n of TelbFlags stands for column n: a value of 9 (binary 1001) shows columns 0 and 3.
bool Visible(int spalte) {
    return (Settings().TelbFlags >> spalte) & 1;
}

} // namespace

// ---- model ----------------------------------------------------------------

int TelbListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int TelbListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kSpalten;
}

// These column numbers are shared: the bits of TelbFlags, kFaktor, TelbViewLengths and the entries
// of TelbColum all count the same way. Moving a case here means moving it there, and it would
// change what stored settings refer to.
std::string TelbListModel::Cell(const TelbEintrag& e, int spalte) {
    const TelbDatensatz& s = e.Satz();
    switch (spalte) {
    case 0:
        return std::string(FieldText(s.Bezeichnung));
    case 1:
        return std::string(FieldText(s.Firma));
    case 2:
        return std::string(FieldText(s.Abteilung));
    case 3:
        return std::string(FieldText(s.Name));
    case 4:
        return std::string(FieldText(s.Vorname));
    case 5:
        return std::string(FieldText(s.Strasse));
    case 6:
        return std::string(FieldText(s.Plz));
    case 7:
        return std::string(FieldText(s.Ort));
    case 8:
        return std::string(FieldText(s.Telefonnummer));
    case 9:
        return std::string(FieldText(s.Faxnummer));
    case 10:
        // No short dial number is shown as an empty cell, not as 0.
        return s.Kwz() == 0 ? std::string() : std::to_string(s.Kwz());
    case 11:
        return s.T9() ? "Ja" : "Nein";
    case 12:
        return std::string(FieldText(s.Kommentar));
    default:
        return {};
    }
}

QVariant TelbListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return ToQString(Cell(*zeilen_[static_cast<std::size_t>(index.row())], index.column()));
}

QVariant TelbListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kSpalten)
        return QAbstractTableModel::headerData(section, o, role);
    // Loaded at the first call and kept until the program ends. Visibility is asked anew each
    // time, so a column that was switched on gets its title once the header is told to refresh.
    static const std::vector<std::string> titel = Title();
    return Visible(section) ? ToQString(titel[static_cast<std::size_t>(section)]) : QString();
}

// The model stores plain pointers and does not own the entries. Setting an empty list before
// entries are freed or replaced is how the dialog keeps the view from reading them; the reset also
// clears the selection.
void TelbListModel::Setzen(std::vector<TelbEintrag*> zeilen) {
    beginResetModel();
    zeilen_ = std::move(zeilen);
    endResetModel();
}

void TelbListModel::Sortieren(int spalte, bool aufsteigend) {
    if (spalte < 0 || spalte >= kSortable)
        return;
    emit layoutAboutToBeChanged();
    // The sort keys are built once for each row, not for each comparison, since a key needs a
    // record lookup and a text conversion.
    std::vector<std::pair<QString, TelbEintrag*>> schluessel;
    schluessel.reserve(zeilen_.size());
    for (TelbEintrag* e : zeilen_)
        schluessel.emplace_back(ToQString(Cell(*e, spalte)), e);
    // Descending order swaps the comparison instead of reversing the result, so rows with equal
    // keys keep their previous order both ways. Sorting by Ort after sorting by Name thus leaves
    // the names in order within each place.
    std::stable_sort(schluessel.begin(), schluessel.end(), [aufsteigend](const auto& a, const auto& b) {
        const int c = CompareGerman(a.first, b.first);
        return aufsteigend ? c < 0 : c > 0;
    });
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        zeilen_[i] = schluessel[i].second;
    emit layoutChanged();
}

// Takes the row out of the table only; the entry itself stays in the book until the caller removes
// it.
void TelbListModel::ZeileEntfernen(int zeile) {
    if (zeile < 0 || zeile >= rowCount())
        return;
    beginRemoveRows({}, zeile, zeile);
    zeilen_.erase(zeilen_.begin() + zeile);
    endRemoveRows();
}

// Repaints the row in place. It is not sorted again, even if the edit changed the column the table
// was last sorted by.
void TelbListModel::ZeileGeaendert(int zeile) {
    emit dataChanged(index(zeile, 0), index(zeile, kSpalten - 1));
}

// Gives null for a row outside the table, including the -1 that SelectedRow returns without a
// selection.
TelbEintrag* TelbListModel::Eintrag(int zeile) const {
    return zeile >= 0 && zeile < rowCount() ? zeilen_[static_cast<std::size_t>(zeile)] : nullptr;
}

// ---- list view ------------------------------------------------------------

TelbListDlg::TelbListDlg(const Registry& registry, PhoneBookSlot& telefonbuch, QWidget* owner)
    : TelbViewFrame(registry, telefonbuch, owner) {
    setObjectName(QStringLiteral("TelbListDlg"));
    setWindowTitle(QStringLiteral("Telefonbuch editieren"));
    setSizeGripEnabled(true);
    menue_ = new QMenuBar(this);
    menue_->setObjectName(QStringLiteral("id4026"));
    tools_ = new QToolBar(this);
    tools_->setObjectName(QStringLiteral("id1096"));
    tools_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    liste_ = new QTableView(this);
    liste_->setObjectName(QStringLiteral("id4015"));
    model_ = new TelbListModel(this);
    liste_->setModel(model_);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setShowGrid(true);
    liste_->setMouseTracking(true);
    liste_->verticalHeader()->hide();
    liste_->verticalHeader()->setDefaultSectionSize(liste_->fontMetrics().height() + 4);
    liste_->horizontalHeader()->setSectionsMovable(true);
    liste_->horizontalHeader()->setSectionsClickable(true);
    liste_->horizontalHeader()->setHighlightSections(false);
    liste_->setWordWrap(false);
    status_ = NewStatusBar(statusDatei_, statusAnzahl_);
    LayOut(menue_, tools_, liste_, status_);

    comforts_ = new ListComforts(liste_, status_);
    // Without a database driver there is no database exchange.
    const TelbMenuOptions menuOptions{[this](int command) { Command(command); }, Settings().AccessDriver != 0,
                                      (Settings().TbFlags & kTbFlat) != 0};
    // The layout has to stand before this point: CreateColumns measures the list through it, and
    // Fill writes to the status fields.
    BuildTelbMenu(menue_, TelbView::List, menuOptions);
    BuildTelbToolbar(tools_, TelbView::List, menuOptions);
    CreateColumns();
    Fill();

    connect(liste_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TelbListDlg::HeaderClicked);
    connect(liste_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            ZeileEditieren(i.row());
    });
}

// Brings visibility, width and order of the columns from the settings to the header. It overwrites
// what the user dragged, so SpaltenSpeichern has to run first when the view is already open.
void TelbListDlg::CreateColumns() {
    const Grundeinst& g = Settings();
    QHeaderView* kopf = liste_->horizontalHeader();
    // The list control's client width: its own width inside its frame,
    // without a scroll bar. Before the first show the layouts from the
    // dialog down to the list place it.
    if (!isVisible()) {
        // Collects the widgets from the list's parent up to the dialog, outermost first, because
        // an inner layout can only divide the space that the outer one has already given it.
        std::vector<QWidget*> chain;
        for (QWidget* w = liste_->parentWidget(); w; w = w == this ? nullptr : w->parentWidget())
            chain.insert(chain.begin(), w);
        for (QWidget* w : chain)
            if (w->layout())
                w->layout()->activate();
    }
    const int width = std::max(1, liste_->maximumViewportSize().width());
    for (int n = 0; n < TelbListModel::kSpalten; ++n) {
        const bool zeigen = Visible(n);
        liste_->setColumnHidden(n, !zeigen);
        if (!zeigen)
            continue;
        // SpaltenSpeichern stores 0 for a hidden column, so one that is shown again gets its
        // default share: with a width of 800, column 4 gets 30 * 800 / 88 = 272 pixels.
        const int l = g.TelbViewLengths[static_cast<std::size_t>(n)];
        liste_->setColumnWidth(n, l != -1 && l != 0 ? l : kFaktor[n] * width / 88);
    }
    // The display order, when the stored one names every column once.
    std::array<bool, TelbListModel::kSpalten> gesehen{};
    bool gueltig = true;
    for (int v : g.TelbColum) {
        if (v < 0 || v >= TelbListModel::kSpalten || gesehen[static_cast<std::size_t>(v)])
            gueltig = false;
        else
            gesehen[static_cast<std::size_t>(v)] = true;
    }
    // Fills the positions from the left. The positions before v are final, and the column wanted
    // at v lies at v or further right, so a move does not disturb them. For a stored order of 3,
    // 0, 1, 2 the first step moves column 3 to the front and the next three change nothing.
    for (int v = 0; v < TelbListModel::kSpalten; ++v) {
        const int logisch = gueltig ? g.TelbColum[static_cast<std::size_t>(v)] : v;
        kopf->moveSection(kopf->visualIndex(logisch), v);
    }
    // The titles depend on the visibility flags, so the header has to ask for them again.
    model_->headerDataChanged(Qt::Horizontal, 0, TelbListModel::kSpalten - 1);
}

// Stores the column found at each display position, the form that CreateColumns reads back. Widths
// are stored by column number instead, so they do not depend on the order.
void TelbListDlg::SpaltenSpeichern() {
    Grundeinst& g = Settings();
    QHeaderView* kopf = liste_->horizontalHeader();
    for (int v = 0; v < TelbListModel::kSpalten; ++v)
        g.TelbColum[static_cast<std::size_t>(v)] = kopf->logicalIndex(v);
    for (int n = 0; n < TelbListModel::kSpalten; ++n)
        g.TelbViewLengths[static_cast<std::size_t>(n)] =
            liste_->isColumnHidden(n) ? 0 : liste_->columnWidth(n);
}

// Rebuilds the rows from the book and drops any sorting. It also numbers the entries: of three
// entries the first gets Position 0 and ends in row 2, and Zaehler becomes 3. The search relies on
// these numbers. An empty book first gets a placeholder entry, so there is at least one row.
void TelbListDlg::Fill() {
    Telefonbuch& b = telefonbuch_.Book();
    if (!b.Erster())
        b.EintragAnhaengen()->PlatzhalterSetzen();
    std::vector<TelbEintrag*> zeilen;
    b.Zaehler = 0;
    for (TelbEintrag* e = b.Erster(); e; e = e->Naechster()) {
        e->BaumEintrag = nullptr;
        e->Position = b.Zaehler++;
        zeilen.push_back(e);
    }
    // Each row went in at the top: the last entry comes first.
    std::reverse(zeilen.begin(), zeilen.end());
    model_->Setzen(std::move(zeilen));
    UpdateStatus();
}

void TelbListDlg::UpdateStatus() {
    ShowStatus(statusDatei_, statusAnzahl_);
    statusDatei_->setFixedWidth(std::max(0, width() * 3 / 4));
}

int TelbListDlg::SelectedRow() const {
    const QModelIndexList sel = liste_->selectionModel()->selectedRows();
    return sel.isEmpty() ? -1 : sel.front().row();
}

// Each column has its own direction flag, flipped after use, so a second click on the same title
// sorts the other way and clicks on other titles in between do not matter.
void TelbListDlg::HeaderClicked(int spalte) {
    if (spalte < 0 || spalte >= kSortable)
        return;
    auto& flag = aufsteigend_[static_cast<std::size_t>(spalte)];
    model_->Sortieren(spalte, flag);
    flag = !flag;
}

void TelbListDlg::ZeileEditieren(int zeile) {
    TelbEintrag* e = model_->Eintrag(zeile);
    if (!e)
        return;
    // The editor works on a copy: an edit that leaves the entry incomplete
    // is dropped and the entry stays as it was.
    TelbEintrag kopie;
    kopie.DatensatzUebernehmen(e->Satz());
    kopie.Gueltig = e->Gueltig;
    kopie.Position = e->Position;
    TelbEditDlg dlg(this, kopie);
    dlg.exec();
    // TelbEditDlg returns the same code for both buttons, so the copy's Gueltig decides.
    // Cancelling leaves the copy unchanged, and a valid entry then simply gets its own record
    // back.
    if (kopie.Gueltig == 1) {
        e->DatensatzUebernehmen(kopie.Satz());
        model_->ZeileGeaendert(zeile);
    }
}

// Order matters here: the question comes first, so that a refusal leaves the table as it is, and
// the rows are cleared only just before the handler runs.
void TelbListDlg::RunExtension(int command) {
    const auto handler = RegisteredTelbCommand(registry_, command);
    if (!handler)
        return;
    if (!HandsetCommandConfirmed(command, telefonbuch_.Book()))
        return;
    // The rows refer to entries the handler may free: none is shown while it runs.
    model_->Setzen({});
    handler(this);
    // Fetched after the handler has returned, so no reference to the book is held across it.
    Telefonbuch& b = telefonbuch_.Book();
    // Whatever the read brought (nothing, too): an empty head in front of
    // other entries goes, as in the notebook view.
    if (command == telb_command::kT9Read && HeadWithoutNumber(b))
        b.EintragEntfernen(b.Erster());
    // Needed even when the handler changed nothing, because the table was emptied before the call.
    Fill();
}

// Menu, toolbar and the dialog's own commands end here. Commands that replace or free entries
// clear or shorten the rows first and fill them afterwards; unknown commands are ignored.
void TelbListDlg::Command(int command) {
    Telefonbuch& b = telefonbuch_.Book();
    switch (command) {
    case telb_command::kNew: {
        TelbEintrag* e = b.EintragAnhaengen();
        if (!e)
            return;
        // Unlike an existing entry, a new one is edited in place, as there is no earlier state to
        // protect. It is not a row yet, so dropping an incomplete one leaves the table valid
        // without a refill.
        TelbEditDlg dlg(this, *e);
        dlg.exec();
        if (e->Gueltig != 1) {
            b.EintragEntfernen(e);
            UpdateStatus();
            return;
        }
        Fill();
        return;
    }
    case telb_command::kEdit: {
        const int zeile = SelectedRow();
        if (zeile < 0) {
            MsgBoxId(kKeinEintrag, kInfo, MB_OK);
            return;
        }
        ZeileEditieren(zeile);
        return;
    }
    case telb_command::kOpen:
        if (AskSaveChanges(Settings().Telbook) == IDYES)
            Sichern(this, telefonbuch_);
        // The rows point to entries of the book that is about to be replaced. Fill below runs
        // whatever became of the opening, so a cancelled one brings the old rows back.
        model_->Setzen({});
        Oeffnen(this, telefonbuch_);
        Fill();
        return;
    case telb_command::kSave:
        Sichern(this, telefonbuch_);
        UpdateStatus();
        return;
    case telb_command::kDelete: {
        const int zeile = SelectedRow();
        TelbEintrag* e = model_->Eintrag(zeile);
        if (!e) {
            MsgBoxId(kKeinEintrag, kInfo, MB_OK);
            return;
        }
        // The row goes before the entry, so the view does not hold a pointer to a removed one.
        // There is no refill here, which keeps the sorting, and this case does not renumber the
        // Position values.
        model_->ZeileEntfernen(zeile);
        b.EintragEntfernen(e);
        if (b.Zaehler > 0)
            --b.Zaehler;
        UpdateStatus();
        return;
    }
    case telb_command::kHelp:
        HelpWindow::Instance().Context(kHilfe);
        return;
    case telb_command::kClose:
        // Any answer but IDYES closes the view without writing the book to its file.
        SaveWindowPlacement(this, kRoom);
        if (AskSaveChanges(Settings().Telbook) == IDYES)
            Sichern(this, telefonbuch_);
        Close();
        return;
    case telb_command::kSearch: {
        const int pos = RunSearch(b, this);
        if (pos < 0)
            return;
        // The search result is a Position, not a row number, and after sorting the two have no
        // fixed relation. The entry is therefore looked up in the book first and its row found by
        // pointer.
        TelbEintrag* e = b.Erster();
        while (e && e->Position != pos)
            e = e->Naechster();
        if (!e)
            return;
        // Edited on a copy, as 3033 does: a search that lands on an entry must
        // not delete it when the edit is cancelled or left half done.
        for (int z = 0; z < model_->rowCount(); ++z)
            if (model_->Eintrag(z) == e) {
                ZeileEditieren(z);
                break;
            }
        return;
    }
    case telb_command::kColumns: {
        TelbSpaltenBox box(this);
        box.exec();
        // The order of these two calls matters: the current widths and order are saved before
        // CreateColumns applies the stored ones. A column just switched on is still hidden at this
        // moment, is stored with 0 and so gets its default width.
        SpaltenSpeichern();
        CreateColumns();
        return;
    }
    case telb_command::kCopy:
        comforts_->Copy();
        return;
    case telb_command::kNotebookView:
        // Recorded before Close, which ends the dialog. Changing the view does not ask about
        // saving, unlike kClose.
        WantOtherView();
        Close();
        return;
    case telb_command::kKal98Export: {
        TelbKal98Export(this, telefonbuch_.Book());
        return;
    }
    case telb_command::kVCardImport:
        TelbVCardImport(this, b, [this] { Fill(); });
        return;
    case telb_command::kVCardExport:
    case telb_command::kCsvExport:
        TelbExport(this, command, b);
        return;
    case telb_command::kDatabaseImport:
    case telb_command::kDatabaseExport:
    case telb_command::kT9Write:
    case telb_command::kT9Read:
    case telb_command::kT9Delete:
        RunExtension(command);
        return;
    default:
        return;
    }
}

// Runs its body once, however often it is called. The column layout is taken from the header
// before done ends the dialog.
void TelbListDlg::Close() {
    if (closed_)
        return;
    closed_ = true;
    SaveWindowPlacement(this, kRoom);
    SpaltenSpeichern();
    done(0);
}

void TelbListDlg::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    statusDatei_->setFixedWidth(std::max(0, width() * 3 / 4));
}

bool TelbListDlg::event(QEvent* e) {
    // The event goes on to QDialog afterwards; only F1 is consumed here.
    if (e->type() == QEvent::WindowActivate)
        RestoreWindowPlacement(this, kRoom);
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        HelpWindow::Instance().Context(kHilfe);
        return true;
    }
    return QDialog::event(e);
}

// ---- entry editor ---------------------------------------------------------

TelbEditDlg::TelbEditDlg(QWidget* owner, TelbEintrag& eintrag) : QDialog(owner), eintrag_(eintrag) {
    setObjectName(QStringLiteral("TelbEditDlg"));
    setWindowTitle(QStringLiteral("Telefonbucheintrag"));
    // Without the T9 box the entry keeps its mark, and without limits the fields accept longer
    // texts, which are cut when read.
    form_ = new TelbForm(false, false, this);
    auto* beenden = new QPushButton(QStringLiteral("Beenden"), this);
    beenden->setObjectName(QStringLiteral("id40227"));
    beenden->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("id1132"));
    // Only this button writes to eintrag_, and without the duplicate check. Both buttons end with
    // 0, so callers look at the entry's Gueltig and not at the result of exec.
    connect(beenden, &QPushButton::clicked, this, [this] {
        form_->FormLesen(eintrag_, false);
        done(0);
    });
    connect(abbrechen, &QPushButton::clicked, this, [this] { done(0); });
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(beenden);
    knoepfe->addWidget(abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form_, 1);
    layout->addLayout(knoepfe);
    // Has to come before the form is read: it gives FormLesen the record that untouched fields are
    // restored from.
    form_->EintragZeigen(eintrag_);
    ContextHelp::Install(this, kHilfeEditor, kTelbFormHelp);
}

// ---- column dialog --------------------------------------------------------

TelbSpaltenBox::TelbSpaltenBox(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TelbSpaltenBox"));
    setWindowTitle(QStringLiteral("Sichtbare Spalten"));
    auto* gruppe = new QGroupBox(QStringLiteral("Sichtbare Spalten in der Tabellenansicht"), this);
    auto* raster = new QGridLayout(gruppe);
    // The bit is the column number in the table. Bit 3, the name, has no box because that column
    // cannot be hidden.
    const struct {
        int id;
        const char* text;
        int bit;
    } boxen[] = {{1173, "&Bezeichnung", 0},
                 {1174, "&Firma", 1},
                 {1176, "&Abteilung", 2},
                 {1180, "&Vorname", 4},
                 {1182, "&Strasse", 5},
                 {1184, "&Plz", 6},
                 {1186, "&Ort", 7},
                 {1179, "&Rufnummer", 8},
                 {1187, "&Faxnummer", 9},
                 {1208, "&Kurzwahlnummer", 10},
                 {1207, "&T9 Telefonbucheintrag", 11},
                 {1181, "&Kommentar", 12}};
    int i = 0;
    for (const auto& b : boxen) {
        auto* box = new QCheckBox(ToQString(b.text), gruppe);
        box->setObjectName(QStringLiteral("id%1").arg(b.id));
        box->setChecked((Settings().TelbFlags >> b.bit) & 1);
        // Fills two columns of six boxes from top to bottom: box 7 goes to row 1 of the second
        // column.
        raster->addWidget(box, i % 6, i / 6);
        boxen_.emplace_back(box, b.bit);
        ++i;
    }
    auto* beenden = new QPushButton(QStringLiteral("Beenden"), this);
    beenden->setObjectName(QStringLiteral("id40227"));
    beenden->setDefault(true);
    connect(beenden, &QPushButton::clicked, this, [this] {
        // The column "Name" is always shown.
        std::uint16_t flags = 8;
        // Starts from 8, the bit of column 3. With only Firma and Ort ticked the result is 8 + 2 +
        // 128 = 138. Closing the dialog without the button leaves the flags as they were.
        for (const auto& [box, bit] : boxen_)
            if (box->isChecked())
                flags = static_cast<std::uint16_t>(flags | (1u << bit));
        // The mask keeps 13 bits, one for each column of the table.
        Settings().TelbFlags = static_cast<std::uint16_t>(flags & 0x1FFF);
        done(1);
    });
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(beenden);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addLayout(knoepfe);
    ContextHelp::Install(this, kHilfeSpalten);
}

// The result is 0 however the view was left.
int RunTelbListDlg(const Registry& e, PhoneBookSlot& telefonbuch, QWidget* owner) {
    RunTelbView<TelbListDlg>(e, telefonbuch, owner, command::TelbNotebook);
    return 0;
}

} // namespace kalvoran
