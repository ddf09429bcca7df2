/*
 * Builds the settings form, fills it from the Grundeinst it was given and carries the input back.
 * The constructor creates the widgets, calls ShowFields and connects the slots last. Device paths
 * are kept apart in devices_, keyed by COM number from 1, while the port list counts from 0.
 * Beenden collects the form into a GrundeinstFields and saves; Abgleichen changes the settings at
 * once, so closing through reject does not undo it. Failed writes are reported but do not keep the
 * dialog open.
 */
#include "settings/ui/GrundeinstDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/MessageBox.h"
#include "base/ui/QtText.h"
#include "settings/GrundeinstFields.h"
#include "settings/SettingsFile.h"
#include "settings/ShortenDigits.h"
#include "settings/ui/VerzeichnisWaehlen.h"
#include "shell/ui/ContextHelp.h"

namespace kalvoran {

namespace {

// Names the edit after its id, the number that the help list at the end of the constructor uses
// too. The pattern restrains typing; setText bypasses the validator, though not the length limit.
// The validator belongs to the edit and is deleted with it.
QLineEdit* Field(QWidget* parent, int id, int limit, const char* ziffern = nullptr) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString("id%1").arg(id));
    e->setMaxLength(limit);
    if (ziffern)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(ziffern), e));
    return e;
}

// COM numbers start at 1, the serial devices at 0: COM1 is /dev/ttyS0.
QString DefaultDevice(int comNumber) {
    return QString("/dev/ttyS%1").arg(comNumber - 1);
}

} // namespace

GrundeinstDlg::GrundeinstDlg(Grundeinst& settings, Reconciliation abgleich, Devices geraete, QWidget* parent)
    : QDialog(parent), g_(settings), reconcile_(std::move(abgleich)) {
    setObjectName("GrundeinstDlg");
    setWindowTitle(ToQString("Grundeinstellungen"));
    // Loaded before ShowFields, which labels the ports with these paths. The keys are the COM
    // numbers 1 to 4, not the rows of the port list.
    for (int n = 1; n <= 4; ++n)
        devices_[n] = ComDevice(g_.IniPath, n);

    // The digit fields take digits only, so a letter never reaches the settings.
    ptt_ = Field(this, 3150, 4, "[0-9]{0,4}");
    lkz_ = Field(this, 3147, 8, "[0-9]{0,8}");
    okz_ = Field(this, 3146, 8, "[0-9]{0,8}");
    currency_ = Field(this, 3169, 5);
    verzeichnis_ = Field(this, 1155, 255);
    // Beenden does not read this field back; the directory is changed through Suchen.
    verzeichnis_->setReadOnly(true);

    auto* anlage = new QGroupBox(this);
    auto* ag = new QGridLayout(anlage);
    // The buddy lets the letter behind & jump to the field, so the field must exist before its
    // label. The label starts without a parent and gets one from the layout it is added to.
    auto label = [](const char* text, QWidget* buddy) {
        auto* l = new QLabel(ToQString(text));
        l->setBuddy(buddy);
        return l;
    };
    ag->addWidget(label("PTT-&Grundfaktor", ptt_), 0, 0);
    ag->addWidget(ptt_, 0, 1);
    ag->addWidget(new QLabel("1/1000"), 0, 2);
    ag->addWidget(label("Eigene &Landeskennziffer", lkz_), 1, 0);
    ag->addWidget(lkz_, 1, 1);
    ag->addWidget(label("Eigene &Ortskennziffer", okz_), 2, 0);
    ag->addWidget(okz_, 2, 1);
    ag->addWidget(label("&W\xE4hrung", currency_), 3, 0);
    ag->addWidget(currency_, 3, 1);
    vernetzt_ = new QCheckBox(ToQString("&Vernetzt"), anlage);
    vernetzt_->setObjectName("id1205");
    ag->addWidget(vernetzt_, 4, 0);
    auto* abgleichen = new QPushButton(ToQString("Abgleichen"), anlage);
    abgleichen->setObjectName("id1151");
    abgleichen->setToolTip(ToQString("Daten von der TK-Anlage"));
    ag->addWidget(new QLabel(ToQString("Daten von der TK-Anlage")), 5, 0);
    ag->addWidget(abgleichen, 5, 1);

    auto* com = new QGroupBox(ToQString("Comporteinstellung"), this);
    auto* cg = new QGridLayout(com);
    port_ = new QComboBox(com);
    port_->setObjectName("id3054");
    device_ = new QComboBox(com);
    device_->setObjectName("geraet");
    device_->setEditable(true);
    // Typed paths are not added to the list; DeviceChanged keeps them in devices_.
    device_->setInsertPolicy(QComboBox::NoInsert);
    device_->setMinimumContentsLength(16);
    // An empty function gives an empty list, and a path can still be typed.
    for (const std::string& pfad : geraete ? geraete() : std::vector<std::string>{})
        device_->addItem(ToQString(pfad));
    baud_ = new QComboBox(com);
    baud_->setObjectName("id1139");
    // Rows 0, 1 and 2 are 2400, 4800 and 9600. The row number is what gets handed on, not the
    // rate, so the order matters.
    for (int b = 2400, i = 0; i < 3; ++i, b *= 2)
        baud_->addItem(QString::number(b));
    cg->addWidget(label("&Port", port_), 0, 0);
    cg->addWidget(port_, 0, 1);
    // Not a letter of the dialog's own texts ("PTT-&Grundfaktor").
    cg->addWidget(label("Ge&r\xE4t", device_), 1, 0);
    cg->addWidget(device_, 1, 1);
    cg->addWidget(label("&Baudrate", baud_), 2, 0);
    cg->addWidget(baud_, 2, 1);

    auto* art = new QGroupBox(ToQString("Schnittstellenart"), this);
    auto* artLayout = new QHBoxLayout(art);
    // Radio buttons exclude each other within one parent. The separate group boxes keep this pair
    // independent of the V2.00/V3.00 pair.
    dde_ = new QRadioButton(ToQString("&DDE"), art);
    dde_->setObjectName("id1140");
    v24_ = new QRadioButton(ToQString("&V24"), art);
    v24_->setObjectName("id1141");
    artLayout->addWidget(dde_);
    artLayout->addWidget(v24_);

    auto* ascii = new QGroupBox(ToQString("Ascii-Trennzeichen"), this);
    auto* asciiLayout = new QHBoxLayout(ascii);
    trenner_ = new QComboBox(ascii);
    trenner_->setObjectName("id1112");
    // The row is the index into kSeparator; Beenden passes on that index and not the character.
    for (int i = 0; i < kSeparatorCount; ++i)
        trenner_->addItem(QString(QChar(kSeparator[i])));
    asciiLayout->addWidget(label("&Trennzeichen", trenner_));
    asciiLayout->addWidget(trenner_);

    // Not an original field: masking of dialled numbers on every output.
    auto* kuerzen = new QHBoxLayout;
    shorten_ = new QSpinBox(this);
    shorten_->setObjectName("id1180");
    // The lowest value, 0, appears as the special text "aus"; the upper end is the same 6 to which
    // ShortenDigits clamps.
    shorten_->setRange(0, kShortenMax);
    shorten_->setSpecialValueText(ToQString("aus"));
    shorten_->setToolTip(ToQString("So viele Endziffern gew\xE4hlter Nummern erscheinen in Listen, Drucken "
                                   "und Exporten als \"x\"; die Datenfiles behalten die ganze Nummer."));
    kuerzen->addWidget(label("Zielnummern&k\xFCrzung", shorten_));
    kuerzen->addWidget(shorten_);

    autosave_ = new QCheckBox(ToQString("Autosave &Ein"), this);
    autosave_->setObjectName("id1154");

    auto* version = new QGroupBox(ToQString("Softwareversion"), this);
    auto* versionLayout = new QHBoxLayout(version);
    v2_ = new QRadioButton("V2.00", version);
    v2_->setObjectName("id1203");
    v3_ = new QRadioButton("V3.00", version);
    v3_->setObjectName("id1204");
    versionLayout->addWidget(v2_);
    versionLayout->addWidget(v3_);

    auto* suchen = new QPushButton(ToQString("<< Suchen"), this);
    suchen->setObjectName("id1156");
    auto* beenden = new QPushButton(ToQString("Beenden"), this);
    beenden->setObjectName("id40227");
    // Enter in a field acts like this button.
    beenden->setDefault(true);

    auto* links = new QVBoxLayout;
    links->addWidget(anlage);
    links->addWidget(art);
    links->addWidget(version);
    auto* right = new QVBoxLayout;
    right->addWidget(com);
    right->addWidget(ascii);
    right->addLayout(kuerzen);
    right->addWidget(autosave_);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(links);
    top->addLayout(right);
    auto* dir = new QHBoxLayout;
    dir->addWidget(new QLabel(ToQString("Datenverzeichnis")));
    dir->addWidget(verzeichnis_, 1);
    dir->addWidget(suchen);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(beenden);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(dir);
    layout->addLayout(bottom);

    // Filled before the connections exist, so setting the fields does not run the slots as if the
    // user had acted.
    ShowFields();
    connect(port_, &QComboBox::currentIndexChanged, this, &GrundeinstDlg::PortSelected);
    connect(device_, &QComboBox::editTextChanged, this, &GrundeinstDlg::DeviceChanged);
    connect(abgleichen, &QPushButton::clicked, this, &GrundeinstDlg::Abgleichen);
    connect(suchen, &QPushButton::clicked, this, &GrundeinstDlg::Suchen);
    connect(beenden, &QPushButton::clicked, this, &GrundeinstDlg::Beenden);

    // Pairs of widget id and help number. The ids repeat the numbers in the object names above,
    // such as 3150 for "id3150", and have to change together with them.
    ContextHelp::Install(this, 28672,
                         {{3150, 28689},
                          {3147, 28690},
                          {3146, 28691},
                          {3169, 28692},
                          {1151, 28693},
                          {3054, 28694},
                          {1139, 28695},
                          {1140, 28696},
                          {1141, 28697},
                          {1112, 28698},
                          {1154, 28699},
                          {1155, 28700},
                          {1156, 28701},
                          {40227, 28741}});
}

// Port 0 without a path of its own gives "COM1  (/dev/ttyS0)". find is used because operator[]
// would insert a missing key, which a const method cannot do. The path goes in with the last arg,
// so a % in it is not taken for a placeholder.
QString GrundeinstDlg::PortText(int port) const {
    const int n = port + 1;
    const auto it = devices_.find(n);
    const QString geraet =
        it == devices_.end() || it->second.empty() ? DefaultDevice(n) : ToQString(it->second);
    return QString("COM%1  (%2)").arg(n).arg(geraet);
}

void GrundeinstDlg::ShowFields() {
    const GrundeinstFields f = FieldsOf(g_);
    ptt_->setText(ToQString(f.Ptt));
    currency_->setText(ToQString(f.Currency));
    verzeichnis_->setText(ToQString(f.Datenverzeichnis));
    CodesZeigen();
    autosave_->setChecked(f.Autosave);
    vernetzt_->setChecked(f.Vernetzt);
    // Emptied first so that a repeated call does not list the four ports twice.
    port_->clear();
    for (int p = 0; p < 4; ++p)
        port_->addItem(PortText(p));
    port_->setCurrentIndex(f.Port);
    // Called directly because the signal is not connected yet when the constructor gets here, and
    // selecting a row that is already current would not emit it.
    PortSelected(f.Port);
    baud_->setCurrentIndex(f.Baud);
    (f.Dde ? dde_ : v24_)->setChecked(true);
    (f.V2 ? v2_ : v3_)->setChecked(true);
    trenner_->setCurrentIndex(f.Trenner);
    shorten_->setValue(f.Shorten);
}

// Replaces whatever was typed in these three fields with the values in g_, which is why Abgleichen
// calls it after a complete read and not after a broken one.
void GrundeinstDlg::CodesZeigen() {
    okz_->setText(ToQString(g_.EigeneOkz));
    lkz_->setText(ToQString(g_.EigeneLkz));
    ptt_->setText(QString::number(g_.PTTFaktor));
}

void GrundeinstDlg::PortSelected(int port) {
    // An index of -1 means no selection, as after clear().
    if (port < 0)
        return;
    const std::string& geraet = devices_[port + 1];
    // setEditText would otherwise emit editTextChanged and run DeviceChanged, which would treat
    // the displayed path as typed input.
    const QSignalBlocker block(device_);
    device_->setEditText(geraet.empty() ? DefaultDevice(port + 1) : ToQString(geraet));
}

// Keeps the path of the selected port in memory at each change of the text; SaveDevices writes it
// to the file. A cleared field stores an empty path, which PortText shows as the default device.
void GrundeinstDlg::DeviceChanged(const QString& text) {
    const int n = port_->currentIndex() + 1;
    if (n < 1)
        return;
    const QString pfad = text.trimmed();
    // The default device needs no key of its own.
    devices_[n] = pfad == DefaultDevice(n) ? std::string() : FromQString(pfad);
    // Keeps the port list in step: "/dev/ttyUSB0" typed for COM2 turns its row into "COM2
    // (/dev/ttyUSB0)".
    port_->setItemText(n - 1, PortText(n - 1));
}

// Each port is saved and reported on its own, so a failure at one does not stop the others.
void GrundeinstDlg::SaveDevices() {
    for (const auto& [n, geraet] : devices_) {
        if (!SaveComDevice(g_.IniPath, n, geraet))
            ShowMessageBox("Die Ger\xE4tezuordnung von COM" + std::to_string(n) +
                               " konnte nicht in die Einstellungsdatei geschrieben werden.",
                           "Fehler", MB_OK | MB_ICONERROR);
    }
}

// Puts port, speed, version and devices in place before starting the read, which has to use what
// the form shows now. Afterwards it updates the three code fields and shows the notice last, when
// the new values are already visible.
void GrundeinstDlg::Abgleichen() {
    PortUebernehmen(g_, port_->currentIndex(), baud_->currentIndex());
    // The checksum of every frame depends on the exchange's generation: the
    // read must speak the one chosen here, or a V3.00 exchange answers
    // nothing while the old setting still says V2.00.
    g_.AnlSwVersion = v2_->isChecked() ? 50 : 51;
    // Follows the change of AnlSwVersion so that the checksum base fits the version just chosen.
    UpdateLinkChecksumBase(g_);
    SaveDevices();
    // Copies taken before the read, to tell afterwards which values it changed in g_.
    const std::string lkz = g_.EigeneLkz, okz = g_.EigeneOkz;
    const std::uint32_t ptt = g_.PTTFaktor;
    // Without a callback a default result stands in and no read takes place.
    const ReconcileResult result = reconcile_ ? reconcile_(this) : ReconcileResult{};
    if (result.gelesen) {
        CodesZeigen();
    } else {
        // A read that broke off keeps what the user typed; only a value the
        // exchange did send before it stopped replaces its field.
        if (g_.EigeneLkz != lkz)
            lkz_->setText(ToQString(g_.EigeneLkz));
        if (g_.EigeneOkz != okz)
            okz_->setText(ToQString(g_.EigeneOkz));
        if (g_.PTTFaktor != ptt)
            ptt_->setText(QString::number(g_.PTTFaktor));
    }
    if (!result.notice.empty())
        ShowMessageBox(result.notice, "Info", MB_OK | MB_ICONINFORMATION);
}

void GrundeinstDlg::Suchen() {
    VerzeichnisWaehlen(this, g_.WorkPath);
    // Shown from g_.WorkPath, because the fields collected by Beenden do not carry the directory.
    verzeichnis_->setText(ToQString(g_.WorkPath));
}

// Collects the form into f and lets GrundeinstUebernehmen apply it to g_; its notices appear
// before the settings are written. SaveGrundeinst loads the file again first, so it starts from
// the device entries that SaveDevices has just written.
void GrundeinstDlg::Beenden() {
    GrundeinstFields f;
    f.Ptt = FromQString(ptt_->text());
    f.Lkz = FromQString(lkz_->text());
    f.Okz = FromQString(okz_->text());
    f.Currency = FromQString(currency_->text());
    f.Vernetzt = vernetzt_->isChecked();
    f.Port = port_->currentIndex();
    f.Baud = baud_->currentIndex();
    f.Dde = dde_->isChecked();
    f.Trenner = trenner_->currentIndex();
    f.Autosave = autosave_->isChecked();
    f.V2 = v2_->isChecked();
    f.Shorten = shorten_->value();
    SaveDevices();
    const std::vector<std::string> notices = GrundeinstUebernehmen(g_, f);
    for (const std::string& h : notices)
        ShowMessageBox(h, "Info", MB_OK | MB_ICONINFORMATION);
    // Written now as well as at the end: a command-line run in the meantime
    // reads what the user has just set.
    if (!SaveGrundeinst(g_))
        ShowMessageBox("Die Einstellungen konnten nicht in die Einstellungsdatei " + g_.IniPath +
                           " geschrieben werden.",
                       "Fehler", MB_OK | MB_ICONERROR);
    // Also reached after a failed write: the input has been applied to g_ by then, so the dialog
    // still ends with 1.
    done(1);
}

// Esc and the window's close button end here with result 0. The form is not collected, but what
// Abgleichen has already put into g_ and the file stays.
void GrundeinstDlg::reject() {
    done(0);
}

} // namespace kalvoran
