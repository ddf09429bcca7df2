/*
 * Shows the call list as a window with a participant tree, a table and a status bar, plus a small
 * dialog with every call from one number. The constructor builds the widgets, prepares the list
 * and calls Fill, the path that selection changes and the shortened switch also take. Fill
 * rebuilds the rows, writes the form back to the settings, resets the model and sets the status
 * texts; the first time it also builds the tree. The model reads the window's list through
 * references. Column layout and window placement are read on opening and written back in done().
 */
#include "calllist/ui/AnrTlnDatAllBox.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/FileDialog.h"
#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/Text.h"
#include "base/ui/ListComforts.h"
#include "base/ui/QtText.h"
#include "base/ui/RecordListWidgets.h"
#include "data/DataFileCommands.h"
#include "data/RufnummerText.h"
#include "evaluation/AuswertungSources.h"
#include "evaluation/ui/GebTlnDatAllBox.h"
#include "print/ui/PrintJob.h"
#include "print/ui/PrintPreview.h"
#include "settings/Grundeinst.h"
#include "shell/ui/BaumBilder.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/MenuHilfe.h"
#include "shell/ui/Registry.h"
#include "shell/ui/WindowPlacement.h"

namespace kalvoran {

namespace {
// The shares add up to 88, the divisor used for einheit in the constructor.
constexpr int kDefaultWidths[6] = {10, 13, 17, 10, 30, 8};
}

// Only references are kept, so the list, the data and the sources must live as long as the model
// is used.
CallListModel::CallListModel(CallList& l, AnrDaten& d, const AuswertungSources& q, QObject* parent)
    : QAbstractTableModel(parent), l_(l), d_(d), q_(q), title_(SplitStringList(40041)) {}

int CallListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(l_.zeilen.size());
}

int CallListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 6;
}

// Texts are not cached, so changed phone book names show after the next Neu(). The tooltip asks
// for a place only for numbers of three or more characters and is left out when none is found.
QVariant CallListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const auto zeile = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole)
        return ToQString(CallCellText(l_, d_, q_, zeile, index.column()));
    if (role == Qt::ToolTipRole && zeile < l_.zeilen.size()) {
        // The info tip names the place of the caller's area code.
        const std::string nummer = RufnummerText(d_.Satz[l_.zeilen[zeile]].Nummer);
        if (nummer.size() >= 3 && q_.ortNachschlagen) {
            const std::string ort = q_.ortNachschlagen(nummer);
            if (!ort.empty())
                return ToQString(ort);
        }
    }
    return {};
}

QVariant CallListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        static_cast<std::size_t>(section) >= title_.size())
        return {};
    return ToQString(title_[static_cast<std::size_t>(section)]);
}

// The rows are changed directly in l_.zeilen, so the view learns of it only through this reset,
// which also drops its selection.
void CallListModel::Neu() {
    beginResetModel();
    endResetModel();
}

AnrTlnDatAllBox::AnrTlnDatAllBox(AnrDaten& d, Auswertung& a, Grundeinst& g, AuswertungSources q,
                                 const Registry& registry, QWidget* parent)
    : QDialog(parent), d_(d), g_(g), q_(std::move(q)), registry_(registry), l_(a) {
    setObjectName(QStringLiteral("AnrTlnDatAllBox"));
    setWindowTitle(QStringLiteral("Anrufliste"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    QFont schrift = font();
    schrift.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")});
    schrift.setPointSize(9);
    setFont(schrift);
    resize(1000, 540);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("menu124"));
    layout->setMenuBar(menu_);
    // The id serves as object name, action data, string table key of the status tip and argument
    // of Command. The connection captures only this and id, so it still works after this local
    // lambda is gone.
    auto eintrag = [this](QWidget* m, int id, const char* text) {
        auto* a = new QAction(ToQString(text), m);
        m->addAction(a);
        a->setObjectName(QStringLiteral("id%1").arg(id));
        a->setData(id);
        a->setStatusTip(ToQString(LoadStr(id)));
        connect(a, &QAction::triggered, this, [this, id] { Command(id); });
        return a;
    };
    eintrag(menu_, 40227, "&Beenden");
    QMenu* liste = menu_->addMenu(QStringLiteral("&Liste"));
    shortened_ = eintrag(liste, 3171, "&Gek\xFCrzt");
    shortened_->setCheckable(true);
    eintrag(liste, 3100, "&Speichern");
    eintrag(liste, 3012, "&Drucken");

    auto* teiler = new QSplitter(Qt::Horizontal, this);
    baum_ = new QTreeWidget(teiler);
    baum_->setObjectName(QStringLiteral("id4022"));
    baum_->setHeaderHidden(true);
    BaumBilder(this, 4022);
    liste_ = new QTableView(teiler);
    liste_->setObjectName(QStringLiteral("id4021"));
    // The model gets the member q_, not the parameter q, which has been moved from and ends with
    // the constructor.
    model_ = new CallListModel(l_, d_, q_, liste_);
    liste_->setModel(model_);
    SetUpRecordTable(liste_);
    teiler->addWidget(baum_);
    teiler->addWidget(liste_);
    teiler->setSizes({width() / 4, width() - width() / 4});
    teiler->setStretchFactor(1, 1);
    layout->addWidget(teiler, 1);

    status_ = NewPanelStatusBar(this, QStringLiteral("id1098"), parts_);
    layout->addWidget(status_);
    // Several rows can be selected for copying.
    liste_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    comforts_ = new ListComforts(liste_, status_);
    // Appended to the Part's "&Liste": the preview beside "&Drucken", and copy.
    eintrag(liste, kPreviewCallList, "Seiten&ansicht\x85");
    eintrag(liste, kCopyRows, "&Kopieren\tStrg+C");
    AttachMenuHilfe(menu_, status_);
    ContextHelp::Install(this, 0x7002);

    // Widths in 88ths of the list's width, unless stored; order as stored.
    const int einheit = std::max(1, (width() - width() / 4) / 88);
    QHeaderView* kopf = liste_->horizontalHeader();
    // At a width of 1000 the list has 750 pixels, einheit is 750 / 88 = 8 and the date column gets
    // 17 * 8 = 136. A stored -1 means no stored width; other values are pixels by logical column.
    for (int s = 0; s < 6; ++s) {
        const int gespeichert = g_.AnrlViewLengths[static_cast<std::size_t>(s)];
        liste_->setColumnWidth(s, gespeichert == -1 ? kDefaultWidths[s] * einheit : gespeichert);
    }
    // Positions are settled from left to right. A stored order starting 2, 0, 1 moves column 2 to
    // position 0, which shifts 0 and 1 into place without further moves. Entries outside 0 to 5
    // are skipped.
    for (int pos = 0; pos < 6; ++pos) {
        const int logisch = g_.AnrlColum[static_cast<std::size_t>(pos)];
        if (logisch >= 0 && logisch < 6 && kopf->visualIndex(logisch) != pos)
            kopf->moveSection(kopf->visualIndex(logisch), pos);
    }

    // The signal gives the logical column, so the right key is sorted even after the user has
    // moved columns.
    connect(kopf, &QHeaderView::sectionClicked, this, [this](int spalte) {
        CallHeaderClick(l_, d_, spalte);
        model_->Neu();
    });
    connect(liste_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { ListDoubleClicked(i.row()); });
    connect(liste_, &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex i = liste_->indexAt(pos);
        if (!i.isValid() || static_cast<std::size_t>(i.row()) >= l_.zeilen.size())
            return;
        // The dialog takes the record slot, not the row, since sorting makes the two differ.
        AnrAllSelDlg dlg(d_, l_.zeilen[static_cast<std::size_t>(i.row())], q_, this);
        dlg.exec();
    });
    connect(baum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        // The tree holds the code as 64-bit unsigned, and the casts bring back a negative one.
        // "Alles" and "Teilnehmer" share kAll, so moving between them does not refill the rows and
        // lose their sort order.
        const auto code = static_cast<std::int32_t>(static_cast<std::int64_t>(BaumDaten(item)));
        if (code != l_.a.Auswahl) {
            l_.a.Auswahl = code;
            Fill();
        }
    });
    connect(baum_, &QTreeWidget::itemDoubleClicked, this, [this] { TreeDoubleClicked(); });

    // The form is set first because PrepareCallList already fills by it. Fill then finds no tree
    // yet and builds it from the participants collected.
    l_.shortened = g_.AnrlGek == 1;
    PrepareCallList(l_, d_);
    Fill();
    RestoreWindowPlacement(this, "AnrlXyField");
}

void AnrTlnDatAllBox::Fill() {
    l_.shortened = g_.AnrlGek == 1;
    FillCallList(l_, d_);
    // FillCallList switches the shortened form off for a single participant, and this makes it
    // last: with AnrlGek 1, choosing a participant leaves 0, and going back to "Alles" shows the
    // detailed form.
    g_.AnrlGek = l_.shortened ? 1 : 0;
    // setChecked does not emit triggered, so Command is not entered again from here.
    shortened_->setChecked(l_.shortened);
    shortened_->setEnabled(l_.shorteningPossible);
    model_->Neu();
    const auto texts = CallStatusTexts(l_);
    for (std::size_t i = 0; i < parts_.size(); ++i)
        parts_[i]->setText(ToQString(texts[i]));
    if (!l_.a.treeBuilt)
        FillTree();
}

void AnrTlnDatAllBox::FillTree() {
    // From here on FillCallList leaves the participant table alone, so the places stored in the
    // tree entries stay valid.
    l_.a.treeBuilt = true;
    // Without the blocker, clear() and setCurrentItem() could run the currentItemChanged handler
    // while the tree is being built.
    const QSignalBlocker sperre(baum_);
    baum_->clear();
    std::vector<QTreeWidgetItem*> items;
    for (const BaumEintrag& b : BuildCallTree(l_, q_)) {
        QTreeWidgetItem* parent = b.parent >= 0 ? items[static_cast<std::size_t>(b.parent)] : nullptr;
        items.push_back(
            BaumEinfuegen(baum_, b.text, static_cast<std::uint64_t>(std::int64_t{b.code}), parent, b.image));
    }
    baum_->expandAll();
    if (!items.empty() && items[0])
        baum_->setCurrentItem(items[0]);
}

std::array<QString, 3> AnrTlnDatAllBox::Statustexte() const {
    return {parts_[0]->text(), parts_[1]->text(), parts_[2]->text()};
}

void AnrTlnDatAllBox::Command(int id) {
    switch (id) {
    case 3171:
        g_.AnrlGek = g_.AnrlGek == 1 ? 0 : 1;
        Fill();
        break;
    case 3100: {
        FileDialogRequest r;
        r.owner = this;
        r.title = "Anrufdaten sichern als...";
        r.save = true;
        r.fileName = g_.AnrFile;
        r.filters = {{"Anruflisten Files (*.ANR)", "*.ANR"}};
        r.defaultExtension = "ANR";
        r.mustExist = false;
        std::string gewaehlt;
        if (!CurrentFileDialogService().Run(r, &gewaehlt))
            break;
        // A cancelled dialog leaves the stored name alone. Otherwise at most 255 characters are
        // kept, and the name stays stored even when the check below refuses the write.
        g_.AnrFile = gewaehlt.substr(0, 255);
        // FileExists answers false where writing is allowed.
        if (!FileExists(g_.AnrFile, 1, 0))
            SaveCalls(d_);
        break;
    }
    case 3012:
        if (!l_.zeilen.empty()) {
            // The print source follows l_.zeilen, so the paper shows the current selection, form
            // and sort order.
            CallListPrint print(l_, d_, q_);
            PrintJob(this, print);
        }
        break;
    case 40227:
        // close() reaches done() through reject(), so the layout is stored on this way too.
        close();
        break;
    case kPreviewCallList:
        if (!l_.zeilen.empty()) {
            CallListPrint print(l_, d_, q_);
            PrintPreview(this, print);
        }
        break;
    case kCopyRows:
        comforts_->Copy();
        break;
    default:
        break;
    }
}

void AnrTlnDatAllBox::ListDoubleClicked(int zeile) {
    if (zeile < 0 || static_cast<std::size_t>(zeile) >= l_.zeilen.size())
        return;
    const std::string nummer = RufnummerText(d_.Satz[l_.zeilen[static_cast<std::size_t>(zeile)]].Nummer);
    if (nummer.empty())
        return;
    if (q_.nummerAufnehmen)
        q_.nummerAufnehmen(nummer);
    // The message box appears only when the dialog returned 1, because && stops at the first false
    // part; the phone book is written only after Yes.
    if (GebTlnDatAllBox::TelefonbuchDialog(registry_, this) == 1 &&
        MsgBoxId(40083, 40081, MB_YESNO | MB_ICONEXCLAMATION) == IDYES && q_.telefonbuchSchreiben)
        q_.telefonbuchSchreiben();
    AnrBezugInit(d_);
    model_->Neu();
}

// "Alles" and "Teilnehmer" carry a negative code and do nothing here, nor do "AVA" and a free
// place. Any other participant is preselected before the dialog opens.
void AnrTlnDatAllBox::TreeDoubleClicked() {
    const std::int32_t platz = l_.a.Auswahl;
    if (platz < 0 || platz >= static_cast<std::int32_t>(Auswertung::kTlnSlots))
        return;
    const std::uint8_t tln = l_.a.TlnTabelle[static_cast<std::size_t>(platz)];
    if (tln == 0xAA || tln == 255)
        return;
    if (q_.preselectTln)
        q_.preselectTln(tln, PttFaktor(g_));
    GebTlnDatAllBox::TeilnehmerDialog(registry_, this);
    model_->Neu();
}

// At w = 1000 the first part is 250 + 50 = 300 wide and the second 333 + 333 - 300 = 366. The
// constructor's resize() on the hidden window delivers its event only on showing, when parts_ is
// filled.
void AnrTlnDatAllBox::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The status bar's parts end at w/4 + w/20 and at w/3 + w/3.
    const int w = width();
    parts_[0]->setFixedWidth(w / 4 + w / 20);
    parts_[1]->setFixedWidth(std::max(0, w / 3 + w / 3 - (w / 4 + w / 20)));
}

// The order is stored by position and the widths by logical column, as the constructor reads them.
// All is read before QDialog::done hides the window.
void AnrTlnDatAllBox::done(int r) {
    SaveWindowPlacement(this, "AnrlXyField");
    QHeaderView* kopf = liste_->horizontalHeader();
    for (int pos = 0; pos < 6; ++pos)
        g_.AnrlColum[static_cast<std::size_t>(pos)] = kopf->logicalIndex(pos);
    for (int s = 0; s < 6; ++s)
        g_.AnrlViewLengths[static_cast<std::size_t>(s)] = liste_->columnWidth(s);
    QDialog::done(r);
}

// All texts are made here, so no reference to d or q is kept. satz is a record slot; one past the
// records leaves the field and the list empty.
AnrAllSelDlg::AnrAllSelDlg(const AnrDaten& d, std::size_t satz, const AuswertungSources& q, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AnrAllSelDlg"));
    setWindowTitle(QStringLiteral("Anruferliste"));
    QFont schrift = font();
    schrift.setFamilies({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")});
    schrift.setPointSize(10);
    setFont(schrift);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Anrufe von Rufnummer"), this));
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("id3108"));
    field->setReadOnly(true);
    if (satz < d.Anzahl)
        field->setText(ToQString(CallNumberText(d.Satz[satz], q)));
    l->addWidget(field);
    l->addWidget(new QLabel(QStringLiteral("Tln   Datum      Uhrzeit"), this));
    auto* liste = new QListWidget(this);
    liste->setObjectName(QStringLiteral("id3106"));
    for (const std::string& z : CallerLines(d, satz)) {
        // One tab stop three dialog base units in: the columns line up.
        QString text = ToQString(z);
        // Participant 0x15 takes a blank, "15 " and two blanks, 6 characters like "Tln" and its
        // three blanks in the caption. This lines up only in a fixed-width font.
        text.replace(QLatin1Char('\t'), QStringLiteral("  "));
        liste->addItem(text);
    }
    l->addWidget(liste);
    auto* beenden = new QPushButton(QStringLiteral("Beenden"), this);
    beenden->setObjectName(QStringLiteral("id40227"));
    connect(beenden, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(beenden, 0, Qt::AlignRight);
    ContextHelp::Install(this, 0x7044, {{3108, 0x702A}, {3106, 0x7029}, {40227, 0x7045}});
    resize(360, 320);
}

void OpenCallList(const Registry& e, QWidget* owner, AnrDaten& d, Auswertung& a, const ProgramLists& listen) {
    if (d.Anzahl == 0 && !OpenDataFile(d, owner))
        return;
    // A file can load and still hold no calls, so the count is checked again.
    if (d.Anzahl == 0)
        return;
    Grundeinst& g = Settings();
    AnrTlnDatAllBox window(d, a, g, ProgramSources(g, listen), e, owner);
    // exec() blocks until the window closes, so the window can live on the stack.
    window.exec();
}

void RegisterCallList(Registry& e, AnrDaten& anr, Auswertung& auswertung, const ProgramLists& listen) {
    // The entry refers to e, anr and auswertung, which must outlive it, but holds its own copy of
    // listen.
    e.window[RegistryWindow::Anrufliste] = [&e, &anr, &auswertung, listen](QWidget* owner) {
        OpenCallList(e, owner, anr, auswertung, listen);
    };
}

} // namespace kalvoran
