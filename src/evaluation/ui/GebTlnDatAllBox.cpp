/*
 * Shows the charge records as a table beside a selection tree, with menus, status parts and the
 * commands on them. Picking a tree item stores its code in a_.Auswahl and calls Run, which
 * evaluates again, resets the model and refreshes status and tree. The model keeps no rows of its
 * own: it reads a_.zeilen, whose entries index d_.Satz, so a change there must be followed by Neu.
 * Menu items all end in Command, which does the work itself or calls a handler from the registry.
 * Columns, widths and sort live in g_ and are written back when the window closes.
 */
#include "evaluation/ui/GebTlnDatAllBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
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
#include "data/DownloadNote.h"
#include "data/Message.h"
#include "data/RufnummerText.h"
#include "data/SaveChargesRange.h"
#include "data/ShortenRufnummer.h"
#include "evaluation/AuswertungSources.h"
#include "evaluation/AuswertungsCsv.h"
#include "evaluation/Charts.h"
#include "evaluation/EvaluationNotice.h"
#include "evaluation/ui/ChartDialogs.h"
#include "settings/Grundeinst.h"
#include "shell/ui/BaumBilder.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MenuHilfe.h"
#include "shell/ui/Registry.h"
#include "shell/ui/WindowPlacement.h"

namespace kalvoran {

namespace {

// Default widths in units of a 95th of the list's width. They add up to 113, so with every column
// shown at its default the table is wider than the list and scrolls.
constexpr int kWidthUnits[kSpalten] = {9, 15, 12, 19, 10, 23, 12, 13};
// One bit of g_.TlnGebFlags for each column, by logical index: flags of 5 show columns 0 and 2
// only.
constexpr int kSpaltenBit[kSpalten] = {1, 2, 4, 8, 16, 32, 64, 128};
// Commands done by a handler in the registry's evaluationCommands; FillMenu greys them while none
// is registered.
constexpr int kLaterCommands[] = {kPrintList, 40243, 40244, 40248, 40246, kExportToDatabase};
// "Als CSV exportieren": appended to the "Datei" menu, not in the list's
// context menu; 40391 is its dialog's title.
constexpr int kCsvExport = 40390;
// How long a hint stays in the status bar before its parts come back.
constexpr int kHintDurationMs = 8000;

// A status part whose text, when the part is too narrow, ends in "…"
// instead of being cut; the whole text is its tooltip.
class ElidingPanel final : public QLabel {
public:
    explicit ElidingPanel(QWidget* parent) : QLabel(parent) {}

protected:
    // Replaces QLabel's own painting, so the frame has to be drawn here too. Only the painted text
    // is shortened; text() keeps the whole, which the tooltip and NoticeText rely on.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        const QRect r = contentsRect().adjusted(margin() + 2, 0, -margin() - 2, 0);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

// An id of 0 makes a separator, and text is null then.
struct MenuEintrag {
    int id;
    const char* text;
    int menu; // 0 "Datei", 1 "Ansicht", 2 "?"
};

} // namespace

// ------------------------------------------------------------------ model

GebListModel::GebListModel(Auswertung& a, GebDaten& d, const Grundeinst& g, const AuswertungSources& q,
                           QObject* parent)
    : QAbstractTableModel(parent), a_(a), d_(d), g_(g), q_(q), title_(SplitStringList(40043)) {
    // Forces exactly kSpalten titles, so headerData can index by column even if the string holds
    // fewer.
    title_.resize(kSpalten);
    visible.fill(true);
}

int GebListModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so Qt expects 0 for a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(a_.zeilen.size());
}

int GebListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kSpalten;
}

QVariant GebListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // The text is worked out at each request and not kept, so a changed setting such as
    // a_.TelbAnzeige shows as soon as the cells are painted again.
    if (role == Qt::DisplayRole)
        return ToQString(CellText(a_, d_, g_, q_, static_cast<std::size_t>(index.row()), index.column()));
    if (role == Qt::TextAlignmentRole && (index.column() == 6 || index.column() == 7 || index.column() == 4))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant GebListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= kSpalten)
        return QAbstractTableModel::headerData(section, o, role);
    const auto s = static_cast<std::size_t>(section);
    // A hidden column keeps its section but gets an empty title.
    if (role == Qt::DisplayRole)
        return visible[s] ? ToQString(title_[s]) : QString();
    if (role == Qt::DecorationRole)
        return GebTlnDatAllBox::SortImage(bilder[s]);
    return {};
}

void GebListModel::Neu() {
    // Called after a_.zeilen was refilled or put in a new order. The reset makes the view ask for
    // everything again and drops its selection and current row.
    beginResetModel();
    endResetModel();
}

void GebListModel::Zeichnen() {
    // For changes to the cell texts while the rows stay the same: unlike Neu this keeps selection
    // and current row. An empty table has no last index to name, hence the test.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, kSpalten - 1), {Qt::DisplayRole});
}

// ----------------------------------------------------------------- window

QIcon GebTlnDatAllBox::SortImage(int index) {
    // The five pictures are drawn on the first call and shared afterwards. 0 is blank, 1 and 2 are
    // grey outlined triangles pointing up and down, 3 and 4 the same in solid black. An index out
    // of range is clamped, so 7 gives picture 4.
    static std::array<QIcon, 5> bilder;
    static bool fertig = false;
    if (!fertig) {
        fertig = true;
        for (int i = 0; i < 5; ++i) {
            QPixmap pm(9, 9);
            pm.fill(Qt::transparent);
            if (i > 0) {
                QPainter p(&pm);
                const bool auf = i == 1 || i == 3;
                const QColor colour = i >= 3 ? Qt::black : QColor(128, 128, 128);
                p.setPen(colour);
                p.setBrush(i >= 3 ? QBrush(colour) : QBrush(Qt::NoBrush));
                const QPolygon dreieck = auf ? QPolygon({QPoint(1, 7), QPoint(7, 7), QPoint(4, 1)})
                                             : QPolygon({QPoint(1, 1), QPoint(7, 1), QPoint(4, 7)});
                p.drawPolygon(dreieck);
            }
            bilder[static_cast<std::size_t>(i)] = QIcon(pm);
        }
    }
    return bilder[static_cast<std::size_t>(std::clamp(index, 0, 4))];
}

GebTlnDatAllBox::GebTlnDatAllBox(GebDaten& d, Auswertung& a, Grundeinst& g, AuswertungSources q,
                                 const Registry& registry, QWidget* parent)
    : QDialog(parent), d_(d), g_(g), q_(std::move(q)), registry_(registry), a_(a) {
    setObjectName(QStringLiteral("GebTlnDatAllBox"));
    setWindowTitle(QStringLiteral("Anlageneinzelgeb\u00fchrensummen"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    QFont schrift = font();
    schrift.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")});
    schrift.setPointSize(9);
    setFont(schrift);
    resize(900, 560);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menu_ = new QMenuBar(this);
    layout->setMenuBar(menu_);

    auto* teiler = new QSplitter(Qt::Horizontal, this);
    baum_ = new QTreeWidget(teiler);
    baum_->setObjectName(QStringLiteral("id4016"));
    baum_->setHeaderHidden(true);
    BaumBilder(this, 4016);
    liste_ = new QTableView(teiler);
    liste_->setObjectName(QStringLiteral("id4017"));
    model_ = new GebListModel(a_, d_, g_, q_, liste_);
    liste_->setModel(model_);
    SetUpRecordTable(liste_);
    liste_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    liste_->horizontalHeader()->setHighlightSections(false);
    // Tooltip events of a table arrive at its viewport, not at the view, so eventFilter has to
    // watch that.
    liste_->viewport()->installEventFilter(this);
    teiler->addWidget(baum_);
    teiler->addWidget(liste_);
    teiler->setStretchFactor(1, 1);
    layout->addWidget(teiler, 1);

    cutShort_ = new QLabel(this);
    cutShort_->setObjectName(QStringLiteral("cutShort"));
    cutShort_->setContentsMargins(4, 2, 4, 2);
    cutShort_->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
    cutShort_->hide();
    layout->addWidget(cutShort_);
    status_ = NewPanelStatusBar(this, QStringLiteral("id1099"), parts_);
    // A fourth part, right of the three: what the run left out.
    notice_ = new ElidingPanel(status_);
    notice_->setObjectName(QStringLiteral("statusNotice"));
    notice_->setFrameShape(QFrame::Panel);
    notice_->setFrameShadow(QFrame::Sunken);
    // It takes the room left and never widens the window; the whole text is
    // its tooltip.
    notice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status_->addWidget(notice_, 10);
    layout->addWidget(status_);
    // Several rows can be selected for copying; commands on one row take
    // the current one.
    liste_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    comforts_ = new ListComforts(liste_, status_);

    // Menu 4024; the pop-up 4025 carries the same commands.
    FillMenu(menu_->addMenu(QStringLiteral("&Datei")), false, 0);
    QMenu* ansicht = menu_->addMenu(QStringLiteral("&Ansicht"));
    FillMenu(ansicht, false, 1);
    PreviewMenu(ansicht);
    FillMenu(menu_->addMenu(QStringLiteral("&?")), false, 2);
    AttachMenuHilfe(menu_, status_);

    connect(liste_->horizontalHeader(), &QHeaderView::sectionClicked, this, &GebTlnDatAllBox::OnHeaderClick);
    connect(liste_, &QTableView::doubleClicked, this, [this] { ListDoubleClicked(); });
    connect(liste_, &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu popup(this);
        popup.setObjectName(QStringLiteral("menu4025"));
        FillMenu(&popup, true);
        AppendCopy(&popup);
        popup.exec(liste_->viewport()->mapToGlobal(pos));
    });
    connect(baum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Qt reports a null item when the tree loses its current one; the selection then stays as
        // it was.
        if (!item)
            return;
        // FillTree widens the signed code to 64 bits before storing it unsigned. Going back
        // through int64 restores negative codes: -1 is stored with all bits set and returns as -1.
        const auto code = static_cast<std::int32_t>(static_cast<std::int64_t>(BaumDaten(item)));
        if (code != a_.Auswahl) {
            a_.Auswahl = code;
            Run(true);
        }
    });
    connect(baum_, &QTreeWidget::itemDoubleClicked, this, [this] { TreeDoubleClicked(); });

    ContextHelp::Install(this, 0x7003);
    CreateColumns();
    // The evaluation must be prepared before the first Run, which already fills the table, the
    // status parts and, if due, the tree. The stored sort is not applied until showEvent.
    PrepareAuswertung(a_, d_, g_, q_);
    Run(false);
    // Keeps the date range as it stands after the first run; command 2024 saves with this range,
    // not with the one then in d_.
    openFrom_ = d_.VonDatum;
    openTo_ = d_.BisDatum;
}

GebTlnDatAllBox::~GebTlnDatAllBox() = default;

void GebTlnDatAllBox::FillMenu(QMenu* m, bool popup, int gruppe) {
    // One table feeds the menu bar and the pop-up: a bar menu takes the entries of its own gruppe,
    // the pop-up takes all groups except the CSV export. Some literals are split after \xE4
    // because a hex escape swallows every hex digit that follows, and the c of "che" is one.
    static const MenuEintrag eintraege[] = {
        {2023, "\xD6&ffnen", 0},
        {2024, "&Speichern", 0},
        {40262, "&Exportieren", 0},
        {0, nullptr, 0},
        {3012, "Liste &drucken", 0},
        {40243,
         "&Teilnehmer Gespr\xE4"
         "che",
         0},
        {40244,
         "Teilnehmer &Privatgespr\xE4"
         "che",
         0},
        {40248,
         "&Summe Privatgespr\xE4"
         "che",
         0},
        {40246,
         "Summe &Gespr\xE4"
         "che",
         0},
        {0, nullptr, 0},
        {40227, "&Beenden", 0},
        {kCsvExport, "Als &CSV exportieren", 0},
        {40252, "&Spaltenkonfiguration", 1},
        {3072, "&Filter", 1},
        {3109, "&Telefonbuch ein", 1},
        {40228, "&Projektzuordnung", 1},
        {0, nullptr, 1},
        {40264, "St&atistik", 1},
        {40265, "&Kreisdiagramm", 1},
        {4010, "&Hilfe", 2},
    };
    const Registry& e = registry_;
    for (const MenuEintrag& me : eintraege) {
        if (!popup && me.menu != gruppe)
            continue;
        if (me.id == 0) {
            m->addSeparator();
            continue;
        }
        if (popup && me.id == kCsvExport)
            continue;
        QAction* a = m->addAction(ToQString(me.text));
        a->setObjectName(QStringLiteral("befehl%1").arg(me.id));
        // 40262 has no help text of its own: its string is the export's question.
        if (me.id != 40262)
            a->setStatusTip(ToQString(LoadStr(me.id)));
        if (std::find(std::begin(kLaterCommands), std::end(kLaterCommands), me.id) !=
            std::end(kLaterCommands)) {
            // A key with an empty function counts as not registered. The menu bar is filled once,
            // in the constructor, so handlers must be registered before the window is made.
            const auto it = e.evaluationCommands.find(me.id);
            a->setEnabled(it != e.evaluationCommands.end() && it->second);
        }
        if (me.id == 3109) {
            a->setCheckable(true);
            a->setChecked(a_.TelbAnzeige);
            // Only the menu bar's action is kept. The pop-up's action is destroyed with the pop-up
            // and would leave telbAction_ dangling.
            if (!popup)
                telbAction_ = a;
        }
        // The pop-up is built anew for each click, so it can reflect the current row. The item in
        // the menu bar stays enabled, and Command returns if no row is selected.
        if (me.id == 40228 && popup)
            a->setEnabled(SelectedSatz() >= 0);
        const int id = me.id;
        connect(a, &QAction::triggered, this, [this, id] { Command(id); });
    }
}

// "Seitenansicht", appended to "Ansicht" (the Part's "Datei" ends with the
// CSV export): one item for each print command, with its text.
void GebTlnDatAllBox::PreviewMenu(QMenu* ansicht) {
    static const std::pair<int, const char*> vorschau[] = {
        {kPreviewList, "Liste &drucken"},
        {kPreviewTlnCalls, "&Teilnehmer Gespr\xE4"
                           "che"},
        {kPreviewTlnPrivate, "Teilnehmer &Privatgespr\xE4"
                             "che"},
        {kPreviewSumPrivate, "&Summe Privatgespr\xE4"
                             "che"},
        {kPreviewSumCalls, "Summe &Gespr\xE4"
                           "che"},
    };
    ansicht->addSeparator();
    QMenu* m = ansicht->addMenu(QStringLiteral("Seitenansic&ht"));
    m->setObjectName(QStringLiteral("menuPreview"));
    const Registry& e = registry_;
    for (const auto& [id, text] : vorschau) {
        QAction* a = m->addAction(ToQString(text) + QStringLiteral("\u2026"));
        a->setObjectName(QStringLiteral("befehl%1").arg(id));
        a->setStatusTip(ToQString(LoadStr(id)));
        const auto it = e.evaluationCommands.find(id);
        a->setEnabled(it != e.evaluationCommands.end() && it->second);
        // The id is copied into a capture of its own because a structured binding cannot be
        // captured directly before C++20.
        connect(a, &QAction::triggered, this, [this, i = id] { Command(i); });
    }
}

void GebTlnDatAllBox::AppendCopy(QMenu* popup) {
    popup->addSeparator();
    // The part after the tab is only displayed as the shortcut; it does not bind the key.
    QAction* a = popup->addAction(QStringLiteral("K&opieren\tStrg+C"));
    a->setObjectName(QStringLiteral("listCopy"));
    a->setEnabled(!liste_->selectionModel()->selectedRows().isEmpty());
    connect(a, &QAction::triggered, comforts_, &ListComforts::Copy);
}

// Applies flags, widths and order from g_ to the header. It runs in the constructor, again at the
// first show when the list has its real width, and after the column dialog was accepted.
void GebTlnDatAllBox::CreateColumns() {
    QHeaderView* kopf = liste_->horizontalHeader();
    // The unit for default widths, at least 1 pixel: a list 950 wide gives 10, so column 5 with 23
    // units becomes 230.
    const int u = std::max(1, (liste_->viewport()->width() > 0 ? liste_->viewport()->width() : 1) / 95);
    for (int s = 0; s < kSpalten; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const bool visible = (g_.TlnGebFlags & kSpaltenBit[s]) != 0;
        model_->visible[i] = visible;
        model_->bilder[i] = a_.SortAufsteigend[i] == 1 ? 1 : 2;
        if (!visible) {
            kopf->resizeSection(s, 0);
            kopf->hideSection(s);
            continue;
        }
        kopf->showSection(s);
        const int gespeichert = g_.TlnGebViewLengths[i];
        // done stores 0 for a hidden column, so a column shown again later starts from its default
        // width.
        kopf->resizeSection(s, gespeichert > 0 ? gespeichert : u * kWidthUnits[s]);
    }
    // The stored display order, when it is a permutation of the columns.
    std::array<bool, kSpalten> gesehen{};
    // Each column may occur once and must lie in range. An order starting 0, 1, 1 fails at the
    // second 1, and the header then keeps the order it has.
    bool gueltig = true;
    for (int c : g_.TlnGebColum) {
        gueltig = gueltig && c >= 0 && c < kSpalten && !gesehen[static_cast<std::size_t>(c)];
        if (gueltig)
            gesehen[static_cast<std::size_t>(c)] = true;
    }
    if (gueltig) {
        // Places are filled from left to right. A move takes its section from place v or further
        // right, so the places already filled stay put; visualIndex is asked again each time
        // because earlier moves shifted the rest.
        for (int v = 0; v < kSpalten; ++v) {
            const int logisch = g_.TlnGebColum[static_cast<std::size_t>(v)];
            kopf->moveSection(kopf->visualIndex(logisch), v);
        }
    }
    emit model_->headerDataChanged(Qt::Horizontal, 0, kSpalten - 1);
}

void GebTlnDatAllBox::SpaltenSpeichern() {
    QHeaderView* kopf = liste_->horizontalHeader();
    // Stores for each place on screen which logical column stands there, the form CreateColumns
    // reads back. Widths are not stored here but in done.
    for (int v = 0; v < kSpalten; ++v)
        g_.TlnGebColum[static_cast<std::size_t>(v)] = kopf->logicalIndex(v);
}

// Evaluates again and brings list, status and tree into line. ausserhalb is handed on to
// RunEvaluation: true after a tree selection or the participant dialog, false at opening, for a
// new file and after the filter.
void GebTlnDatAllBox::Run(bool ausserhalb) {
    // The list must not paint between the refill of a_.zeilen and Neu, when the view still
    // believes in the old rows.
    liste_->setUpdatesEnabled(false);
    const bool flag = RunEvaluation(a_, d_, g_, q_, ausserhalb);
    // Set once a header click or the stored sort has ordered the rows; from then on each new
    // evaluation is put back into that order.
    if (collated_)
        ResortRows(a_, d_, g_.TlnGebSort);
    model_->Neu();
    if (telbAction_)
        telbAction_->setChecked(a_.TelbAnzeige);
    liste_->setUpdatesEnabled(true);
    const auto t = StatusTexts(a_, g_);
    for (std::size_t i = 0; i < 3; ++i)
        parts_[i]->setText(ToQString(t[i]));
    notice_->setText(ToQString(EvaluationNotice(d_, g_)));
    notice_->setToolTip(notice_->text());
    notice_->setVisible(!notice_->text().isEmpty());
    // Only for the file the stopped download went to (or, unsaved, the
    // records still in memory).
    const auto& abbruch = d_.marks.cutShort;
    const bool zeigen = abbruch && (abbruch->file.empty() || abbruch->file == g_.GebFile);
    cutShort_->setText(zeigen ? ToQString(CutShortStatus(*abbruch)) : QString());
    cutShort_->setVisible(zeigen);
    if (a_.zeilen.empty()) {
        // The filter is started from the event loop, after this call has returned, because command
        // 3072 calls Run itself and would otherwise nest inside it. With no rows the tree is left
        // as it is.
        if (flag && MsgBoxId(40089, 40081, MB_YESNO | MB_ICONQUESTION) == IDYES)
            QTimer::singleShot(0, this, [this] { Command(3072); });
        return;
    }
    if (TreeDue(a_))
        FillTree();
}

void GebTlnDatAllBox::FillTree() {
    a_.treeBuilt = true;
    // Clearing the tree and choosing the first item would emit currentItemChanged, and its handler
    // could start another Run from within this one.
    const QSignalBlocker sperre(baum_);
    baum_->clear();
    const auto eintraege = BuildTree(a_, g_, q_);
    // Holds one item per entry at the same index, so b.parent can be looked up here. A parent must
    // therefore come before its children, and a null item is stored as well to keep the indices in
    // step.
    std::vector<QTreeWidgetItem*> items;
    for (const BaumEintrag& b : eintraege) {
        QTreeWidgetItem* parent = b.parent >= 0 ? items[static_cast<std::size_t>(b.parent)] : nullptr;
        QTreeWidgetItem* item =
            BaumEinfuegen(baum_, b.text, static_cast<std::uint64_t>(std::int64_t{b.code}), parent, b.image);
        // The 20 codes from kEinProvider on stand for the entries of g_.Provider: kEinProvider + 3
        // shows the Kommentar of Provider[3].
        if (item && b.code >= auswahl::kEinProvider && b.code < auswahl::kEinProvider + 20)
            item->setToolTip(
                0,
                ToQString(g_.Provider[static_cast<std::size_t>(b.code - auswahl::kEinProvider)].Kommentar));
        items.push_back(item);
    }
    if (!items.empty() && items[0]) {
        baum_->expandItem(items[0]);
        baum_->setCurrentItem(items[0]);
    }
}

void GebTlnDatAllBox::HeaderImages(int geklickt) {
    for (int s = 0; s < kSpalten; ++s) {
        const bool auf = a_.SortAufsteigend[static_cast<std::size_t>(s)] == 1;
        // The clicked column gets the solid triangle, the others the outlined one, each in its own
        // direction: a clicked ascending column gets 3, an unclicked descending one 2.
        model_->bilder[static_cast<std::size_t>(s)] = s == geklickt ? (auf ? 3 : 4) : (auf ? 1 : 2);
    }
    emit model_->headerDataChanged(Qt::Horizontal, 0, kSpalten - 1);
}

void GebTlnDatAllBox::OnHeaderClick(int spalte) {
    if (spalte < 0 || spalte >= kSpalten)
        return;
    // The result is kept in g_, where Run finds it for ResortRows. HeaderImages comes after this
    // call because it reads the directions in SortAufsteigend.
    g_.TlnGebSort = HeaderClick(a_, d_, spalte);
    collated_ = true;
    model_->Neu();
    HeaderImages(spalte);
}

// Returns the index into d_.Satz, not the row: if zeilen[3] is 57, row 3 gives 57. The selection
// is tested as well, since a row can stay current after it was deselected. Without a usable row
// the result is -1.
int GebTlnDatAllBox::SelectedSatz() const {
    const QModelIndex i = liste_->currentIndex();
    if (!i.isValid() || liste_->selectionModel()->selectedRows().isEmpty() ||
        static_cast<std::size_t>(i.row()) >= a_.zeilen.size())
        return -1;
    return a_.zeilen[static_cast<std::size_t>(i.row())];
}

QString GebTlnDatAllBox::CutShortText() const {
    // isVisibleTo answers for the label's own state, so the text is also found while the window
    // itself is not on screen.
    return cutShort_->isVisibleTo(this) ? cutShort_->text() : QString();
}

std::array<QString, 3> GebTlnDatAllBox::Statustexte() const {
    return {parts_[0]->text(), parts_[1]->text(), parts_[2]->text()};
}

QString GebTlnDatAllBox::NoticeText() const {
    return notice_->text();
}

void GebTlnDatAllBox::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window can be shown more than once, for instance after being minimised; placement, columns
    // and first sort belong to the first time only.
    if (shown_)
        return;
    shown_ = true;
    RestoreWindowPlacement(this, "TlnGebXyField");
    if (auto* teiler = qobject_cast<QSplitter*>(baum_->parentWidget())) {
        const int w = width();
        // The tree gets a quarter of the width: at 900 the sizes are 225 and 674.
        teiler->setSizes({w / 4, w - (w / 4 + 1)});
    }
    // Default widths follow the list's width at opening.
    layout()->activate();
    CreateColumns();
    // The stored sort once when the window comes up; sorting on every
    // activation would turn the order over each time a dialog closes.
    const int spalte = FirstSort(a_, d_, g_);
    // A negative column means that no sort was applied, so Run leaves the rows in the order of the
    // evaluation.
    collated_ = spalte >= 0;
    model_->Neu();
    if (spalte >= 0)
        HeaderImages(spalte);
}

void GebTlnDatAllBox::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    const int w = width();
    // At a width of 900 the first part gets 225 + 45 = 270 and the second 600 - 270 = 330, so the
    // third begins at about two thirds of the window.
    parts_[0]->setFixedWidth(w / 4 + w / 20);
    parts_[1]->setFixedWidth(std::max(0, w / 3 + w / 3 - (w / 4 + w / 20)));
}

// Accepting, rejecting and closing the dialog all pass through done, so placement, column order
// and widths are stored here for each of them, before the base class hides the window.
void GebTlnDatAllBox::done(int r) {
    SaveWindowPlacement(this, "TlnGebXyField");
    SpaltenSpeichern();
    QHeaderView* kopf = liste_->horizontalHeader();
    for (int s = 0; s < kSpalten; ++s)
        g_.TlnGebViewLengths[static_cast<std::size_t>(s)] =
            kopf->isSectionHidden(s) ? 0 : kopf->sectionSize(s);
    QDialog::done(r);
}

bool GebTlnDatAllBox::eventFilter(QObject* o, QEvent* e) {
    if (o == liste_->viewport() && e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const QModelIndex i = liste_->indexAt(h->pos());
        if (i.isValid() && static_cast<std::size_t>(i.row()) < a_.zeilen.size()) {
            const std::string text =
                RufnummerText(d_.Satz[a_.zeilen[static_cast<std::size_t>(i.row())]].Nummer);
            // The tip shows the shortened number, while the place lookup below starts from the
            // full text.
            QToolTip::showText(h->globalPos(), ToQString(ShortenRufnummer(text)), liste_);
            const std::string nummer = InfoTipNummer(text);
            if (!nummer.empty() && q_.ortNachschlagen) {
                const std::string ort = q_.ortNachschlagen(nummer);
                if (!ort.empty())
                    parts_[0]->setText(ToQString(ort));
            }
        } else {
            QToolTip::hideText();
        }
        // Handled here in either case, so the model is not asked for a tooltip of its own.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void GebTlnDatAllBox::ListDoubleClicked() {
    const int satz = SelectedSatz();
    if (satz < 0)
        return;
    const std::string nummer = RufnummerText(d_.Satz[static_cast<std::size_t>(satz)].Nummer);
    if (nummer.empty())
        return;
    SaveWindowPlacement(this, "TlnGebXyField");
    // The number must be handed over before the dialog opens, because the dialog starts on the
    // entry for it.
    if (q_.nummerAufnehmen)
        q_.nummerAufnehmen(nummer);
    // The conditions run in order: the question comes only if the dialog returned 1, and the phone
    // book is written only after Yes.
    if (TelefonbuchDialog(registry_, this) == 1 &&
        MsgBoxId(40083, 40081, MB_YESNO | MB_ICONEXCLAMATION) == IDYES && q_.telefonbuchSchreiben)
        q_.telefonbuchSchreiben();
    GebBezugInit(d_);
    // The rows are the same as before, only their texts may differ, so a repaint is enough and the
    // selection survives.
    model_->Zeichnen();
}

int GebTlnDatAllBox::TeilnehmerDialog(const Registry& registry, QWidget* owner) {
    // Not "IntTlnDlg": that one opens on the first tab, as the main menu
    // wants it, and would lose the participant chosen here.
    return registry.RunDialog(RegistryDialog::IntTlnDlgPreselected, owner);
}

int GebTlnDatAllBox::TelefonbuchDialog(const Registry& registry, QWidget* owner) {
    // Not the registered "TelbDlg": that one opens on the first entry, as the
    // main menu wants it. "TelbDlgAufnehmen" opens on the entry of the number
    // just taken and returns 1 only when the user changed the phone book.
    return registry.RunDialog(RegistryDialog::TelbDlgAufnehmen, owner);
}

void GebTlnDatAllBox::TreeDoubleClicked() {
    // Only codes from 0 up to kTlnSlots - 1 are slots of TlnTabelle; a double click on another
    // tree item does nothing.
    if (a_.Auswahl < 0 || a_.Auswahl >= static_cast<std::int32_t>(Auswertung::kTlnSlots))
        return;
    const std::uint8_t tln = a_.TlnTabelle[static_cast<std::size_t>(a_.Auswahl)];
    // Slots holding 0xAA or 255 open no dialog.
    if (tln == 0xAA || tln == 255)
        return;
    SaveWindowPlacement(this, "TlnGebXyField");
    // The choice has to be set first, since the dialog opens on the participant chosen here.
    if (q_.preselectTln)
        q_.preselectTln(tln, PttFaktor(g_));
    TeilnehmerDialog(registry_, this);
    Run(true);
}

void GebTlnDatAllBox::Command(int id) {
    const Registry& e = registry_;
    switch (id) {
    case 2023: {
        if (!OpenDataFile(d_, this))
            return;
        // A file without records leaves nothing to show, so the window closes instead of being
        // evaluated again.
        if (d_.Anzahl == 0) {
            SpaltenSpeichern();
            close();
            return;
        }
        // The new file gets its own tree, groups and window-open range; the
        // user's phone-book display and sort stay as the menu and the header
        // show them.
        const bool telbAnzeige = a_.TelbAnzeige;
        const auto sortierung = a_.SortAufsteigend;
        PrepareAuswertung(a_, d_, g_, q_);
        a_.TelbAnzeige = telbAnzeige;
        a_.SortAufsteigend = sortierung;
        {
            // The old tree must go without signals, or the handler could take a code from it and
            // evaluate the new file with that.
            const QSignalBlocker sperre(baum_);
            baum_->clear();
        }
        Run(false);
        openFrom_ = d_.VonDatum;
        openTo_ = d_.BisDatum;
        break;
    }
    case 2024: {
        // SaveCharges gets its range through d_, so the opening range is put in for the call and
        // the current one restored afterwards. Both restoring lines must follow the save.
        const Datum von = d_.VonDatum, bis = d_.BisDatum;
        d_.VonDatum = openFrom_;
        d_.BisDatum = openTo_;
        SaveCharges(d_, this);
        d_.VonDatum = von;
        d_.BisDatum = bis;
        break;
    }
    case 40227:
        close();
        break;
    case 40252: {
        AuswSpaltenBox dlg(g_.TlnGebFlags, this);
        if (dlg.exec() == QDialog::Accepted) {
            // The order on screen is stored first; CreateColumns would otherwise bring back the
            // last stored order and undo columns the user has moved.
            SpaltenSpeichern();
            CreateColumns();
        }
        break;
    }
    case 3072: {
        // The filter dialog works on MinBetragDlg, so the amount is copied in before and out
        // after. The evaluation runs again however the dialog was closed.
        d_.MinBetragDlg = d_.MinBetrag;
        FilterBox dlg(d_, g_.sCurrency, this);
        dlg.exec();
        d_.MinBetrag = d_.MinBetragDlg;
        Run(false);
        break;
    }
    case 3109:
        a_.TelbAnzeige = !a_.TelbAnzeige;
        // The command may come from the pop-up, whose action is a different one, so the check mark
        // in the menu bar is set by hand.
        if (telbAction_)
            telbAction_->setChecked(a_.TelbAnzeige);
        model_->Zeichnen();
        break;
    case 40228: {
        const int satz = SelectedSatz();
        if (satz < 0)
            return;
        ChgProjektDlg dlg(d_, static_cast<std::size_t>(satz), this);
        dlg.exec();
        model_->Zeichnen();
        break;
    }
    case 40264:
    case 40265: {
        auto statistik = BuildStatistics(a_, d_);
        // Below kChartMinParticipants no dialog opens; a hint in the status bar takes its place.
        if (statistik.size() < kChartMinParticipants) {
            status_->showMessage(ToQString(kTooFewParticipantsText), kHintDurationMs);
            return;
        }
        if (id == 40264) {
            BarChartDialog dlg(std::move(statistik));
            dlg.exec();
        } else {
            PieChartDialog dlg(std::move(statistik));
            dlg.exec();
        }
        break;
    }
    case 4010:
        HelpWindow::Instance().Context(0x7003);
        break;
    case kCsvExport:
        CsvExportieren();
        break;
    default:
        // Print, preview and export commands end up here. An id without a handler is ignored, and
        // the test of it->second keeps an empty function from being called, which would throw.
        if (const auto it = e.evaluationCommands.find(id); it != e.evaluationCommands.end() && it->second)
            it->second(this);
        break;
    }
}

// The rows as shown into a CSV file the user names (beside the charge file
// by default); an existing file is replaced only after the question.
void GebTlnDatAllBox::CsvExportieren() {
    std::string name = g_.GebFile;
    if (!name.empty()) {
        // The ending is cut only if the last of these three characters is a dot, so dots in folder
        // names stay: data.old\\calls.geb becomes data.old\\calls.csv, and data.old\\calls just
        // gains .csv. With no charge file the dialog starts without a name.
        const std::size_t punkt = name.find_last_of(".\\/");
        if (punkt != std::string::npos && name[punkt] == '.')
            name.resize(punkt);
        name += ".csv";
    }
    const std::vector<FileFilter> types = {{"CSV Files (*.csv)", "*.csv"}, {"All Files (*.*)", "*.*"}};
    if (!FileDialog(this, 40391, true, name, types, "csv"))
        return;
    // True means the file is there and is to be kept, so nothing is written.
    if (FileExists(name, 1, 0))
        return;
    // The result holds a message only when writing failed; success is silent.
    if (auto fehler = DateiSchreiben(name, AuswertungCsvText(a_, d_, g_, q_)))
        ShowMessage(*fehler);
}

void OpenEvaluationWindow(const Registry& e, QWidget* main, GebDaten& d, Auswertung& a,
                          const ProgramLists& listen) {
    if (d.Anzahl == 0 && !OpenDataFile(d, main))
        return;
    // Opening can succeed with a file that holds no records, so the count is tested again before
    // the window is made.
    if (d.Anzahl == 0)
        return;
    Grundeinst& g = Settings();
    GebTlnDatAllBox window(d, a, g, ProgramSources(g, listen), e);
    window.exec();
}

void RegisterAuswertung(Registry& e, GebDaten& geb, Auswertung& auswertung, const ProgramLists& listen) {
    // Registry, charges and evaluation are held by reference and must outlive this entry. listen
    // is copied, so the caller's object may go.
    e.window[RegistryWindow::Gebuehrenerfassung] = [&e, &geb, &auswertung, listen](QWidget* main) {
        OpenEvaluationWindow(e, main, geb, auswertung, listen);
    };
}

} // namespace kalvoran
