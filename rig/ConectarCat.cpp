/*
 * Builds and runs the dialog where the user chooses a rig's make, model and COM port, its serial
 * parameters and twelve memory frequencies. The constructor lays out the widgets and fills the
 * fixed lists, and the first showEvent loads the makes and the stored choice. Choosing a make
 * loads its models, and choosing a model loads its parameters. The dialog is in a normal state or
 * in an editing state opened by "Modificar", and the two enable opposite sets of controls.
 * Parameters are saved when editing is accepted; the rest is saved on leaving with "Aceptar y
 * Salir", first to the file and then to the engine.
 */
#include "rig/ConectarCat.h"

#include "rig/BaseCat.h"
#include "rig/EnlaceVentana.h"
#include "rig/MotorCat.h"
#include "rig/PanelRig.h"

#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/SalidaCaja.h"
#include "platform/ui/Ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include <set>

namespace rig {

namespace {

const QString kTituloConfig = QStringLiteral("ERROR DE CONFIGURACIÓN");
// First entry of the make list. VerificaEquipo compares against this text to let the user leave
// without a model or a port, so the list and the check must share the same constant.
const QString kSinCat = QStringLiteral("Sin CAT");

// Shown in red for ICOM and YAESU; KENWOOD gets kNotaKenwood2 in the same label instead.
const QString kNotaA = QStringLiteral(
    "===> Algunos interfaces requieren la señal RTS y/o DTR activadas por tomar la alimentación "
    "de ellas, si embargo, otros las utilizan para activar el PTT o para CW y deberán estar desactivadas. "
    "Estas señales se deben activar de acorde a las exigencias del interface.");
const QString kNotaIcom = QStringLiteral(
    "===> Estos valores del puerto COM son valores por defecto y no deben ser "
    "cambiados a no ser absolutamente necesario. Tienen que coincidir "
    "con el parámetro CI-V BAUD del equipo, la opción más aconsejable "
    "es que se configure este parámetro como 'Aut' que es la opción "
    "por defecto en el equipo.\r\n"
    "===> Si los cambios de frecuencia y modo en el equipo los quiere ver "
    "reflejados automáticamente en el Display CAT de Kz40, la opción "
    "CI-V TRN tine que estar a 'ON'.\r\n\r\n");
// The maker's support address is not ours to give: the note names the maker.
const QString kNotaYaesu = QStringLiteral(
    "===> Los equipos YAESU suelen tener parámetros fijos para el puerto COM, "
    "sin embargo, otros pueden ser configurados por menú y deben coincidir "
    "exactamente con estos parámetros.\r\n"
    "===> Si los cambios de frecuencia y modo en el equipo los quiere ver "
    "reflejados automáticamente en el Display CAT de Kz40, debera sintonizar con el "
    "VFO A ó B y desactivar la sintonización por memorias.\r\n"
    "===> En muchos modelos YAESU los comandos de CAT no responden a las "
    "especificaciones del manual, por lo que puede haber anomalías "
    "en el funcionamiento, en este caso ponerse en contacto con "
    "YAESU.");
const QString kNotaKenwood2 = QStringLiteral(
    "===> KENWOOD utiliza de forma estándar las señales RTS/CTS del puerto COM para el control de flujo "
    "de comandos enviados/recibidos, por esta causa, la señal RTS no puede usarse "
    "para otros propósitos y solo podrá utilizar la señal DTR.");
const QString kNotaKenwood = QStringLiteral(
    "===> Si utiliza un interface diferente al propio de KENWOOD, que no tenga el control "
    "de flujo por RTS/CTS y que requiera ser alimentado por las señales RTS y/o DTR, "
    "tiene que modificar los parámetros del puerto COM, a la izquierda de estas linéas, "
    "y configurar el Control de Flujo = NO, después tiene que activar la señal "
    "RTS y/o DTR para la alimentación del interface de acuerdo con las exigencias de éste.\r\n"
    "===> Los valores del puerto COM son valores estándar del modelo KENWOOD "
    "y no deben ser cambiados a no ser absolutamente necesario y requiere suficientes conocimientos técnicos.");

void error(const QString &texto, const QString &titulo, QWidget *padre)
{
    ui::mensaje(texto, titulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, padre);
}

// The entry equal to `texto`; -1 when none.
int posicion(const QComboBox *c, const QString &texto)
{
    // The comparison is exact, case included, and the first match wins. Callers hand the result
    // straight to setCurrentIndex, where -1 leaves the box with nothing selected.
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i) == texto)
            return i;
    return -1;
}

// The entry whose stored code equals `codigo`; -1 when none.
int posicionCodigo(const QComboBox *c, const QString &codigo)
{
    // Used for the lists whose visible text differs from the code kept in the file: in the parity
    // list "N" gives 2, the row shown as "Sin Paridad".
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toString() == codigo)
            return i;
    return -1;
}

QComboBox *lista(const QString &nombre, QWidget *padre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setMinimumWidth(150);
    return c;
}

} // namespace

// The order matters: construye creates the widgets that the rest fills, and ActivaEstadoNormal
// comes last because it selects rows in the lists. The makes and the stored choice are not loaded
// here but in the first showEvent.
ConectarCat::ConectarCat(MotorCat &motor, SondeoPuertos sondeo, QWidget *parent)
    : QDialog(parent), motor_(motor), sondeo_(std::move(sondeo)), fichero_(motor.ficheroCat())
{
    setObjectName(QStringLiteral("ConectarCat"));
    setWindowTitle(QStringLiteral("ConectarCAT"));
    // No close box and no maximize button: Aceptar and Cancelar are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    construye();

    // Load.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    adjustSize();
    // A fixed border as well: the notes of each make take their room inside.
    ui::fijaBorde(this);
    // Centres the window on the usable part of its screen. The left and top of that area are added
    // because it need not start at 0,0: a 1000 pixel wide window on a 1024 pixel area starting at
    // 1920 goes to x = 1932.
    if (const QScreen *s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    QApplication::restoreOverrideCursor();
    // The rig's stored values are looked up in these lists by text, so a speed missing from here
    // would show as an empty box.
    for (const char *b : {"600", "1200", "2400", "4800", "9600", "14400", "19200"})
        baudios_->addItem(QString::fromLatin1(b));
    for (const char *b : {"4", "5", "6", "7", "8"})
        bits_->addItem(QString::fromLatin1(b));
    // Visible text first, then the code that is read from and written to the rig's row.
    const std::pair<const char *, const char *> paridades[] = {
        {"Par", "E"}, {"Marca", "M"}, {"Sin Paridad", "N"}, {"Impar", "O"}, {"Espacio", "S"}};
    for (const auto &[t, c] : paridades)
        paridad_->addItem(QString::fromUtf8(t), QString::fromLatin1(c));
    for (const char *b : {"1", "1.5", "2"})
        bitStop_->addItem(QString::fromLatin1(b));
    // The order is part of the logic: ControlFlujoClick recognises the two RTS/CTS choices by
    // their positions, 2 and 3. Moving a row means changing that test too.
    const std::pair<const char *, const char *> flujos[] = {
        {"NO", "0"}, {"XON/XOFF", "1"}, {"RTS/CTS", "2"}, {"XON/XOFF y RTS/CTS", "3"}};
    for (const auto &[t, c] : flujos)
        controlFlujo_->addItem(QString::fromUtf8(t), QString::fromLatin1(c));
    // The probe takes the engine's connection state and port as they are now. Both the port list
    // and the later check in PuertoClick use this copy, so it must be filled before
    // CargaPuertosCom.
    sondeo_.catConectado = motor_.CatConectado;
    sondeo_.puertoCat = motor_.PuertoCat;
    // The row number in this list is used as the port number everywhere in the dialog, with row 0
    // meaning that no port is chosen.
    CargaPuertosCom(*puerto_, QString(), sondeo_);
    label17_->setText(QStringLiteral(
        "===> Con + ó - se incrementan o decrementan los Mhz., Khz, o Ciclos según la posición "
        "de la marca ---- que se puede situar pulsando el botón '>', con cada "
        "pulsación se incrementan en una unidad, manteniendo pulsada las teclas + ó - "
        "el incremento o decremento se acelera. "
        "Para introducir la frecuencia con el teclado normal haga 'clik' sobre "
        "la frecuencia del CAT y vaya introduciendo los digitos. Pulse la tecla "
        "[INTRO]del teclado normal para activar o la tecla [C] para CANCELAR"));
    ActivaEstadoNormal();
}

// Creates the widgets and their connections, and must run once before anything else touches the
// member pointers. Qt parents own the widgets, so nothing here is deleted by hand.
void ConectarCat::construye()
{
    auto *raiz = new QGridLayout(this);
    raiz->setContentsMargins(6, 4, 6, 4);
    raiz->setSpacing(4);

    // This group is disabled as a whole while the parameters are being edited, so the make and
    // model cannot change under the values about to be saved.
    frameEquipo_ = new QGroupBox(QStringLiteral("Selección de la marca, modelo y puerto COM"), this);
    frameEquipo_->setObjectName(QStringLiteral("FrameEquipo"));
    auto *ge = new QGridLayout(frameEquipo_);
    marca_ = lista(QStringLiteral("Marca"), frameEquipo_);
    modelo_ = lista(QStringLiteral("Modelo"), frameEquipo_);
    puerto_ = lista(QStringLiteral("Puerto"), frameEquipo_);
    activarRts_ = new QCheckBox(QStringLiteral("Activar RTS"), frameEquipo_);
    activarRts_->setObjectName(QStringLiteral("ActivarRts"));
    activarDtr_ = new QCheckBox(QStringLiteral("Activar DTR"), frameEquipo_);
    activarDtr_->setObjectName(QStringLiteral("ActivarDTR"));
    aceptar_ = new QPushButton(QStringLiteral("Aceptar y Salir"), frameEquipo_);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar y Salir"), frameEquipo_);
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    auto *verTexto = new QLabel(QStringLiteral("( Ver texto abajo )"), frameEquipo_);
    verTexto->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    ge->addWidget(new QLabel(QStringLiteral("Marca"), frameEquipo_), 0, 0);
    ge->addWidget(marca_, 0, 1);
    ge->addWidget(new QLabel(QStringLiteral("Modelo"), frameEquipo_), 1, 0);
    ge->addWidget(modelo_, 1, 1);
    ge->addWidget(new QLabel(QStringLiteral("Puerto"), frameEquipo_), 2, 0);
    ge->addWidget(puerto_, 2, 1);
    ge->addWidget(activarRts_, 3, 0);
    ge->addWidget(activarDtr_, 3, 1);
    ge->addWidget(verTexto, 4, 0, 1, 2);
    ge->addWidget(aceptar_, 5, 0);
    ge->addWidget(cancelar_, 5, 1);
    raiz->addWidget(frameEquipo_, 0, 0);

    auto *parametros = new QGroupBox(QStringLiteral("Parámetros para el puerto COM"), this);
    auto *gp = new QGridLayout(parametros);
    modificar_ = new QPushButton(QStringLiteral("Modificar"), parametros);
    modificar_->setObjectName(QStringLiteral("Modificar"));
    baudios_ = lista(QStringLiteral("Baudios"), parametros);
    bits_ = lista(QStringLiteral("Bits"), parametros);
    paridad_ = lista(QStringLiteral("Paridad"), parametros);
    bitStop_ = lista(QStringLiteral("BitStop"), parametros);
    controlFlujo_ = lista(QStringLiteral("ControlFlujo"), parametros);
    direccion_ = new QLineEdit(parametros);
    direccion_->setObjectName(QStringLiteral("Direccion"));
    direccion_->setMaximumWidth(50);
    etiquetaDireccion_ = new QLabel(QStringLiteral("Direccion"), parametros);
    notaDireccion_ = new QLabel(QStringLiteral("<=== Solo para equipos ICOM. La dirección debe coincidir con el "
                                               "parámetro CI-V ADRESS del equipo "),
                                parametros);
    notaDireccion_->setWordWrap(true);
    notaDireccion_->setFixedWidth(230);
    // The height of a wrapped label depends on its width, so the width is fixed first and the
    // height needed at that width becomes the minimum.
    notaDireccion_->setMinimumHeight(notaDireccion_->heightForWidth(230));
    aceptarBaudios_ = new QPushButton(QStringLiteral("Aceptar"), parametros);
    aceptarBaudios_->setObjectName(QStringLiteral("AceptarBaudios"));
    cancelarBaudios_ = new QPushButton(QStringLiteral("Cancelar"), parametros);
    cancelarBaudios_->setObjectName(QStringLiteral("CancelarBaudios"));
    infoEquipo_ = new QLabel(parametros);
    infoEquipo_->setObjectName(QStringLiteral("InfoEquipo"));
    infoEquipo2_ = new QLabel(parametros);
    infoEquipo2_->setObjectName(QStringLiteral("InfoEquipo2"));
    infoEquipo2_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // The notes change with the make: room for the longest of each, in a
    // column narrow enough for a 1024 x 768 screen.
    constexpr int kAnchoNotas = 440;
    // Tries the notes one after another in the label, keeps the greatest height and then empties
    // it. If one note needs 60 pixels and another 90, 90 are reserved, and changing the make later
    // does not push the layout about.
    const auto reserva = [](QLabel *l, std::initializer_list<const QString *> notas) {
        l->setWordWrap(true);
        l->setFixedWidth(kAnchoNotas);
        l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        int alto = 0;
        for (const QString *n : notas) {
            l->setText(*n);
            alto = std::max(alto, l->heightForWidth(kAnchoNotas));
        }
        l->clear();
        l->setMinimumHeight(alto);
    };
    reserva(infoEquipo2_, {&kNotaA, &kNotaKenwood2});
    reserva(infoEquipo_, {&kNotaIcom, &kNotaYaesu, &kNotaKenwood});
    const std::pair<const char *, QComboBox *> filas[] = {
        {"Baudios", baudios_}, {"Bits", bits_}, {"Paridad", paridad_}, {"Bit Stop", bitStop_},
        {"Control de Flujo", controlFlujo_}};
    gp->addWidget(modificar_, 0, 0, 1, 2);
    // Counts the grid rows after the button in row 0: the lists take 1 to 5, the address 6, its
    // note 7 and the two buttons 8. It ends at 9, which is the number of rows the notes column
    // must span.
    int f = 1;
    for (const auto &[t, c] : filas) {
        gp->addWidget(new QLabel(QString::fromUtf8(t), parametros), f, 0);
        gp->addWidget(c, f++, 1);
    }
    gp->addWidget(etiquetaDireccion_, f, 0);
    gp->addWidget(direccion_, f++, 1);
    gp->addWidget(notaDireccion_, f++, 0, 1, 2);
    gp->addWidget(aceptarBaudios_, f, 0);
    gp->addWidget(cancelarBaudios_, f++, 1);
    auto *notas = new QVBoxLayout;
    notas->addWidget(infoEquipo2_);
    notas->addWidget(infoEquipo_);
    notas->addStretch();
    gp->addLayout(notas, 0, 2, f, 1);
    raiz->addWidget(parametros, 0, 1);

    auto *memorias = new QGroupBox(QStringLiteral("Programe Frecuencia de Memorias"), this);
    auto *gm = new QGridLayout(memorias);
    // Two rows of six, with a label and a box per memory. For i = 7 that is row 1, columns 2 and
    // 3, labelled 8.
    for (int i = 0; i < 12; ++i) {
        auto *m = new QLineEdit(memorias);
        m->setObjectName(QStringLiteral("MemCat_%1").arg(i));
        m->setMaxLength(10);
        m->setMaximumWidth(90);
        // The filter colours the box with the focus, limits what can be typed and checks the
        // frequency on leaving. It finds the memory number from the position in memCat_, so the
        // array must keep the order of the screen.
        m->installEventFilter(this);
        memCat_[size_t(i)] = m;
        gm->addWidget(new QLabel(QString::number(i + 1), memorias), i / 6, (i % 6) * 2);
        gm->addWidget(m, i / 6, (i % 6) * 2 + 1);
    }
    raiz->addWidget(memorias, 1, 0, 1, 2);
    raiz->addWidget(creaAyuda(), 2, 0, 1, 2);

    auto *otras = new QGroupBox(QStringLiteral("Otras funciones"), this);
    auto *go = new QVBoxLayout(otras);
    label17_ = new QLabel(otras);
    label17_->setObjectName(QStringLiteral("Label17"));
    label17_->setWordWrap(true);
    // The constructor sets this text after the window has been sized, so three lines are reserved
    // beforehand.
    label17_->setMinimumHeight(3 * label17_->fontMetrics().lineSpacing());
    go->addWidget(label17_);
    raiz->addWidget(otras, 3, 0, 1, 2);

    // QComboBox sends activated when the user picks a row, not when the code calls
    // setCurrentIndex. The loading methods therefore call PuertoClick or ControlFlujoClick
    // themselves where they need the effect.
    connect(marca_, &QComboBox::activated, this, &ConectarCat::MarcaClick);
    connect(modelo_, &QComboBox::activated, this, &ConectarCat::ModeloClick);
    connect(puerto_, &QComboBox::activated, this, &ConectarCat::PuertoClick);
    connect(controlFlujo_, &QComboBox::activated, this, &ConectarCat::ControlFlujoClick);
    connect(aceptar_, &QPushButton::clicked, this, &ConectarCat::AceptarClick);
    connect(cancelar_, &QPushButton::clicked, this, &ConectarCat::CancelarClick);
    // Its two buttons are its ways out: closed from its frame, it leaves as
    // "Cancelar y Salir" does while nothing is typed, and not while the
    // parameters are being edited.
    ui::cierraComo(this, cancelar_, ui::Salida::Descarta);
    connect(modificar_, &QPushButton::clicked, this, &ConectarCat::ModificarClick);
    connect(aceptarBaudios_, &QPushButton::clicked, this, &ConectarCat::AceptarBaudiosClick);
    connect(cancelarBaudios_, &QPushButton::clicked, this, &ConectarCat::CancelarBaudiosClick);
}

// The rig page as the logging windows show it, drawn from a panel of our own
// with sample values, and the labels that explain it.
QWidget *ConectarCat::creaAyuda()
{
    auto *marco = new QGroupBox(QStringLiteral("Funciones principales de la pantalla para el CAT "), this);
    auto *h = new QHBoxLayout(marco);
    // Both columns of notes beside the panel's picture fit a 1024 x 768 screen.
    constexpr int kAnchoAyuda = 195;
    // Builds a column of wrapped labels owned by the group box. The layout returned has no parent
    // until the caller adds it to the row.
    auto etiquetas = [marco](std::initializer_list<const char *> textos, Qt::Alignment a) {
        auto *v = new QVBoxLayout;
        for (const char *t : textos) {
            auto *l = new QLabel(QString::fromUtf8(t), marco);
            l->setWordWrap(true);
            l->setAlignment(a | Qt::AlignVCenter);
            l->setFixedWidth(kAnchoAyuda);
            l->setMinimumHeight(l->heightForWidth(kAnchoAyuda));
            v->addWidget(l);
        }
        return v;
    };
    h->addLayout(etiquetas({"Teclado virtual númerico para introducir una nueva frecuencia. Su puede utilizar el "
                            "teclado normal haciendo Click en la frecuencia, pulse la tecla [Intro] al finalizar ===>",
                            "Pulsando < se elimina el último dígito ===>",
                            "Con Cancela  se anula y se vuelve al estado anterior ===>",
                            "Con Intro se finaliza y se activan las modificaciones ===>",
                            "Pulsar para cambiar el VFO ===>",
                            "Para conectar o desconectar el equipo del CAT ====>"},
                           Qt::AlignRight));
    // The link and the panel drawn from it are locals that live until this function returns. The
    // link is declared first because the panel takes it by reference and must be destroyed before
    // it.
    EnlaceVentana muestra(nullptr, QStringLiteral("Muestra"), nullptr, nullptr);
    PanelCat &p = muestra.panel();
    p.muestraMenu(2);
    p.ponDisplay(0, QStringLiteral("14.195.000"));
    p.display(1) = QStringLiteral("07.050.000");
    p.ponDisplay(2, QStringLiteral("USB"));
    p.ponDisplay(7, QStringLiteral("VFO A"));
    p.display(9) = QStringLiteral("TS-480");
    for (int i : {0, 1, 2, 7})
        p.DisplayVisible[size_t(i)] = true;
    p.Label48[13] = QStringLiteral("-----");
    p.boton(PanelCat::kConectar).rotulo = QStringLiteral("DesConectar");
    // Enables buttons 0 to 21 so that none of them appears greyed out in the picture.
    for (int i = 0; i <= 21; ++i)
        p.boton(i).habilitado = true;
    PanelRig panel(nullptr, muestra, nullptr, nullptr, false);
    panel.refresca();
    QWidget *pagina = panel.frameMenu(2);
    pagina->setVisible(true);
    // grab paints the page at its current size, so the size has to be settled first.
    pagina->adjustSize();
    auto *imagen = new QLabel(marco);
    imagen->setObjectName(QStringLiteral("ImagenPanel"));
    // The label keeps a pixmap, not the page itself, so it stays valid once the sample panel is
    // gone.
    imagen->setPixmap(pagina->grab());
    h->addWidget(imagen);
    h->addLayout(etiquetas({"<=== Con > se desplaza la marca de Mhz, Khz. o ciclos",
                            "<=== Frecuencia del VFO seleccionado y teclas + y - para subir o bajar la frecuencia",
                            "<=== Frecuencia del otro VFO", "<=== Información del VFO y Modo activos",
                            "<=== pulsar para cambiar el modo", "<=== Muestra el modelo conectado y el estado"},
                           Qt::AlignLeft));
    return marco;
}

// Loads the stored choice the first time the window is shown. Later show events stop at activado_,
// otherwise they would overwrite what the user has already changed.
void ConectarCat::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (activado_)
        return;
    activado_ = true;
    // While this is false MarcaClick and ModeloClick do nothing, as the loading below already
    // walks from the make to the model and its parameters.
    FormularioCargado = false;
    CargaMarcasCat();
    FormularioCargado = true;
    aceptar_->setFocus();
}

void ConectarCat::keyPressEvent(QKeyEvent *e)
{
    // F12 is "Aceptar y Salir", while that button can be pressed.
    if (e->key() == Qt::Key_F12 && e->modifiers() == Qt::NoModifier) {
        if (aceptar_->isEnabled())
            AceptarClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

// QDialog sends Escape here. The base method is not called, so with "Cancelar y Salir" disabled
// the window simply stays open.
void ConectarCat::reject()
{
    // Escape is "Cancelar y Salir"; while editing the parameters it is not.
    if (cancelar_->isEnabled())
        CancelarClick();
}

void ConectarCat::ponFoco(QWidget *w)
{
    if (w && w->isEnabled())
        w->setFocus();
}

// 0 opens the parameters for editing and any other value locks them. The address is made read-only
// instead of disabled.
void ConectarCat::DragmodeConexion(int cmd)
{
    for (QWidget *w : std::initializer_list<QWidget *>{baudios_, bits_, paridad_, bitStop_, controlFlujo_})
        w->setEnabled(cmd == 0);
    direccion_->setReadOnly(cmd != 0);
}

// Leaves the editing state and rereads the selected rig's parameters from the file, dropping
// whatever was typed. If no rig is found for the make and model, the port goes back to row 0 as
// well.
void ConectarCat::ActivaEstadoNormal()
{
    SeleccionaConexionModeloCat();
    // Aceptar and Cancelar sit inside frameEquipo_. Qt remembers the request on a child of a
    // disabled parent, so the order of the list does not matter. The RTS box keeps its own
    // disabled state when the frame comes back.
    for (QWidget *w : std::initializer_list<QWidget *>{aceptar_, cancelar_, frameEquipo_, modificar_})
        w->setEnabled(true);
    aceptarBaudios_->setEnabled(false);
    cancelarBaudios_->setEnabled(false);
    DragmodeConexion(1);
}

// Fills the makes and then restores the stored choice. When the rig rows cannot be read, the user
// gets a message and a list holding just "Sin CAT".
void ConectarCat::CargaMarcasCat()
{
    marca_->clear();
    marca_->addItem(kSinCat);
    std::optional<ControlCat> control;
    try {
        // The file has one row per model, so a make is added the first time it appears and skipped
        // afterwards; the list keeps the order of the rows.
        for (const EquipoCat &e : leeEquipos(fichero_))
            if (posicion(marca_, e.Marca) < 0)
                marca_->addItem(e.Marca);
        control = leeControl(fichero_);
    } catch (const db::Error &e) {
        error(QStringLiteral("No se puede leer la base de datos de equipos: ") + e.message(), kTituloConfig, this);
    }
    // A choice that is absent or could not be read is treated as a default ControlCat.
    const ControlCat c = control.value_or(ControlCat{});
    if (!c.MarcaActual.isEmpty()) {
        // A stored make that is no longer in the list gives -1: no make is selected and
        // CargaModelosCat, given an empty name, leaves the models empty.
        const int i = posicion(marca_, c.MarcaActual);
        marca_->setCurrentIndex(i);
        CargaModelosCat(i < 0 ? QString() : marca_->itemText(i));
    } else {
        marca_->setCurrentIndex(0);
        modelo_->clear();
    }
    // The port must be restored after the models, because SeleccionaConexionModeloCat sets it to
    // row 0 when it finds no rig. PuertoClick is called by hand to test the port; one in use
    // brings up the message and returns to row 0.
    if (c.Puerto > 0 && c.Puerto < puerto_->count()) {
        puerto_->setCurrentIndex(c.Puerto);
        PuertoClick();
    } else {
        puerto_->setCurrentIndex(0);
    }
    activarRts_->setChecked(c.RTS);
    activarDtr_->setChecked(c.DTR);
    // The stored memories are counted from 1 and the boxes from 0: box 0 takes MemCat[1] and box
    // 11 takes MemCat[12]. AceptarClick writes them back with the same shift.
    for (int i = 0; i < 12; ++i)
        memCat_[size_t(i)]->setText(c.MemCat[size_t(i + 1)]);
}

// Lists the models of one make, sorted without regard to case, selects the stored one if it is
// among them and then loads its parameters. An empty make gives an empty list.
void ConectarCat::CargaModelosCat(const QString &marca)
{
    modelo_->clear();
    std::optional<ControlCat> control;
    try {
        QStringList modelos;
        if (!marca.isEmpty())
            for (const EquipoCat &e : leeEquipos(fichero_))
                if (e.Marca == marca)
                    modelos << e.Modelo;
        modelos.sort(Qt::CaseInsensitive);
        modelo_->addItems(modelos);
        control = leeControl(fichero_);
    } catch (const db::Error &e) {
        error(QStringLiteral("No se puede leer la base de datos de equipos: ") + e.message(), kTituloConfig, this);
    }
    const QString actual = control ? control->ModeloActual : QString();
    // An empty QComboBox selects its first row by itself when it is filled, so the row is set
    // explicitly. With -1 the user has to choose, and VerificaEquipo insists on it.
    modelo_->setCurrentIndex(actual.isEmpty() ? -1 : posicion(modelo_, actual));
    SeleccionaConexionModeloCat();
}

void ConectarCat::muestraDireccion(bool visible)
{
    direccion_->setVisible(visible);
    etiquetaDireccion_->setVisible(visible);
    notaDireccion_->setVisible(visible);
}

// Shows the stored parameters of the selected make and model, with the notes for that make. A read
// error counts as no rig found and gives no message here.
void ConectarCat::SeleccionaConexionModeloCat()
{
    std::optional<EquipoCat> e;
    try {
        e = leeEquipo(fichero_, marca_->currentText(), modelo_->currentText());
    } catch (const db::Error &) {
        e.reset();
    }
    // Clears the previous rig's values first, so that they do not remain on screen when the method
    // returns early without a rig.
    for (QComboBox *c : {baudios_, bits_, paridad_, bitStop_, controlFlujo_})
        c->setCurrentIndex(-1);
    direccion_->clear();
    if (!e) {
        // Without a rig the port is dropped too, and VerificaEquipo will ask for it again once a
        // model is chosen.
        puerto_->setCurrentIndex(0);
        return;
    }
    // The lookup is exact, so blanks around the stored value are removed first; " 9600" would
    // otherwise match nothing.
    baudios_->setCurrentIndex(posicion(baudios_, e->Baudios.trimmed()));
    bits_->setCurrentIndex(posicion(bits_, e->Bits.trimmed()));
    bitStop_->setCurrentIndex(posicion(bitStop_, e->BitStop.trimmed()));
    // Parity and flow control are stored as codes, not as the text on screen, hence the search by
    // stored data.
    paridad_->setCurrentIndex(posicionCodigo(paridad_, e->Paridad.trimmed()));
    controlFlujo_->setCurrentIndex(posicionCodigo(controlFlujo_, e->ControlFlujo.trimmed()));
    // Setting the row from code does not send activated, so the RTS box is brought into line with
    // the flow control here.
    ControlFlujoClick();
    muestraDireccion(false);
    const QString marca = marca_->currentText();
    if (marca == kSinCat) {
        infoEquipo_->clear();
        infoEquipo2_->clear();
    } else if (marca == QLatin1String("ICOM")) {
        infoEquipo2_->setText(kNotaA);
        infoEquipo_->setText(kNotaIcom);
        muestraDireccion(true);
    } else if (marca == QLatin1String("YAESU")) {
        infoEquipo2_->setText(kNotaA);
        infoEquipo_->setText(kNotaYaesu);
    } else if (marca == QLatin1String("KENWOOD")) {
        infoEquipo2_->setText(kNotaKenwood2);
        infoEquipo_->setText(kNotaKenwood);
    } else {
        infoEquipo_->clear();
        return;
    }
    // Filled even where the box is hidden, since ModificaConexion writes this text back with the
    // rest of the row.
    direccion_->setText(e->Direccion);
}

void ConectarCat::MarcaClick()
{
    if (FormularioCargado)
        CargaModelosCat(marca_->currentText());
}

void ConectarCat::ModeloClick()
{
    if (FormularioCargado)
        SeleccionaConexionModeloCat();
}

// Checks that the chosen port is free. Row 3 means port 3, and row 0 needs no check.
void ConectarCat::PuertoClick()
{
    const int n = puerto_->currentIndex();
    if (n <= 0)
        return;
    if (!PuertoComLibre(n, sondeo_)) {
        error(QStringLiteral("Puerto COM no disponible. Cancele el programa que lo está usando o seleccione otro "
                             "puerto"),
              QStringLiteral("Error en puerto COM"), this);
        // Back to no port, so VerificaEquipo refuses to go on with a real rig until another one is
        // chosen.
        puerto_->setCurrentIndex(0);
    }
    ponFoco(aceptar_);
}

// With RTS/CTS flow control, alone or with XON/XOFF, the port itself drives the RTS line, so it
// cannot also be held on by hand: the box is unchecked and locked. DTR stays available.
void ConectarCat::ControlFlujoClick()
{
    const int i = controlFlujo_->currentIndex();
    if (i == 2 || i == 3) {
        activarRts_->setChecked(false);
        activarRts_->setEnabled(false);
    } else {
        activarRts_->setEnabled(true);
    }
}

// Enters the editing state. Disabling cancelar_ also stops Escape, because reject looks at that
// button; the ways out are the two buttons enabled here.
void ConectarCat::ModificarClick()
{
    for (QWidget *w : std::initializer_list<QWidget *>{aceptar_, cancelar_, frameEquipo_, modificar_})
        w->setEnabled(false);
    aceptarBaudios_->setEnabled(true);
    cancelarBaudios_->setEnabled(true);
    DragmodeConexion(0);
}

// Writes the parameters on screen to the row of the selected make and model, then ends editing.
// AceptarBaudiosClick runs the checks beforehand; none are made here.
void ConectarCat::ModificaConexion()
{
    EquipoCat e;
    e.Marca = marca_->currentText();
    e.Modelo = modelo_->currentText();
    e.Baudios = baudios_->currentText();
    e.Bits = bits_->currentText();
    e.BitStop = bitStop_->currentText();
    // These two are saved by code: "Sin Paridad" goes to the file as N and "RTS/CTS" as 2.
    e.Paridad = paridad_->currentData().toString();
    e.ControlFlujo = controlFlujo_->currentData().toString();
    e.Direccion = direccion_->text();
    try {
        guardaParametrosEquipo(fichero_, e);
    } catch (const db::Error &x) {
        error(QStringLiteral("No se pueden guardar los parámetros del equipo: ") + x.message(), kTituloConfig, this);
    }
    // The same switches as ActivaEstadoNormal, but without rereading the rig, so the boxes and the
    // chosen port stay as the user left them.
    for (QWidget *w : std::initializer_list<QWidget *>{aceptar_, cancelar_, frameEquipo_, modificar_})
        w->setEnabled(true);
    aceptarBaudios_->setEnabled(false);
    cancelarBaudios_->setEnabled(false);
    DragmodeConexion(1);
}

// Checks make, model and port in that order and reports the first one lacking. "Sin CAT" passes
// before the model and port are looked at, since it needs neither.
bool ConectarCat::VerificaEquipo()
{
    QWidget *foco = nullptr;
    QString texto;
    if (marca_->currentIndex() < 0) {
        texto = QStringLiteral("Debe seleccionar una marca de equipo");
        foco = marca_;
    } else if (marca_->currentText() == kSinCat) {
        return true;
    } else if (modelo_->currentIndex() < 0) {
        texto = QStringLiteral("Debe seleccionar un modelo de equipo");
        foco = modelo_;
    } else if (puerto_->currentIndex() <= 0) {
        texto = QStringLiteral("Debe seleccionar un puerto COM");
        foco = puerto_;
    } else {
        return true;
    }
    error(texto, kTituloConfig, this);
    // Must come before ponFoco: during editing the three lists are inside a disabled frame, and
    // ponFoco ignores disabled widgets.
    ActivaEstadoNormal();
    ponFoco(foco);
    return false;
}

// Only ICOM rigs need an address. "5e" is accepted and becomes "5E", while "5" and "0x5E" are
// refused. On refusal the dialog stays in the editing state with the focus on the address.
bool ConectarCat::VerificaConexion()
{
    if (marca_->currentText() != QLatin1String("ICOM"))
        return true;
    const QString d = direccion_->text().trimmed();
    QString texto;
    if (d.isEmpty())
        texto = QStringLiteral("Falta la dirección del equipo ICOM");
    // Exactly two hexadecimal digits: the address goes into every CI-V frame.
    else if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{2}$")).match(d).hasMatch())
        texto = QStringLiteral("La dirección debe ser con 2 digitos HEXADECIMALES");
    if (texto.isEmpty()) {
        // Written back to the box because ModificaConexion takes the address from there.
        direccion_->setText(d.toUpper());
        return true;
    }
    error(texto, kTituloConfig, this);
    direccion_->setFocus();
    return false;
}

// Checks one memory and tidies its box. A text with no point, an empty one included, is accepted
// as typed; a second point is refused, so "14.232.0" fails.
bool ConectarCat::VerificaMemoriaCat(int memoria)
{
    QLineEdit *caja = memCat_.at(size_t(memoria));
    QString t = caja->text();
    while (t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    const int punto = t.indexOf(QLatin1Char('.'));
    if (punto < 0)
        return true;
    if (t.indexOf(QLatin1Char('.'), punto + 1) >= 0) {
        error(QStringLiteral("La frecuencia hay que introducirla sin puntos separadores de miles y solo se admite el "
                             "punto decimal separador de ciclos. Por ejemplo se puede escribir 14232.0 ó 14232 "),
              QStringLiteral("ERRROR EN FRECUENCIA"), this);
        return false;
    }
    // Keeps the point and up to three decimals: "07050.1234" loses its leading zero, the point is
    // then at 4, and the first 8 characters leave "7050.123".
    caja->setText(t.left(punto + 4));
    return true;
}

// Serves the twelve memory boxes and passes anything else to QDialog. Returning true consumes the
// event; returning false lets the box handle the key itself.
bool ConectarCat::eventFilter(QObject *o, QEvent *e)
{
    const auto it = std::find(memCat_.begin(), memCat_.end(), o);
    if (it == memCat_.end())
        return QDialog::eventFilter(o, e);
    const int i = int(it - memCat_.begin());
    QLineEdit *caja = *it;
    switch (e->type()) {
    case QEvent::FocusIn:
        // Light yellow, colour 14 of the palette, as every box with the focus.
        caja->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 0);"));
        break;
    case QEvent::FocusOut:
        // When ui::soloCambioDeVentana accepts the event, the box keeps its focus colour and its
        // content is not checked.
        if (ui::soloCambioDeVentana(e))
            break;
        // The frequency is checked only if ui::salidaDeCaja accepts the event; otherwise the box
        // just turns white. A refused frequency leaves the colour alone and goes to
        // ui::vuelveACajaRechazada.
        if (!ui::salidaDeCaja(e) || VerificaMemoriaCat(i))
            caja->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
        else
            ui::vuelveACajaRechazada(caja);
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter moves to the next memory, and from the last one (i = 11, 12 % 12 = 0) to the
            // first. The key is consumed so that it does not reach the dialog and press its
            // default button.
            memCat_[size_t((i + 1) % 12)]->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return false;
        const QString t = k->text();
        // isDigit also accepts digits of other scripts, so the limit of 128 keeps it to 0-9 and
        // the point.
        if (t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char('.')) && t[0].unicode() < 128)
            return false;
        // Any other key that carries text is refused with a beep. Keys without text, such as the
        // arrows or F12, pass through.
        if (!t.isEmpty()) {
            ui::pitido();
            return true;
        }
        return false;
    }
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

// The order of the checks decides what the user sees: a failure in VerificaEquipo ends editing and
// rereads the rig, while one in VerificaConexion keeps editing open to correct the address.
void ConectarCat::AceptarBaudiosClick()
{
    if (VerificaEquipo() && VerificaConexion())
        ModificaConexion();
}

// Drops the edited values by reading the rig's stored ones again.
void ConectarCat::CancelarBaudiosClick()
{
    ActivaEstadoNormal();
    ConexionModificada = false;
    ponFoco(aceptar_);
}

// Validates, saves the choice and closes. The engine is touched last, so a failed check or a
// failed save leaves it as it was and the window open.
void ConectarCat::AceptarClick()
{
    if (!VerificaEquipo())
        return;
    // The memories are checked again here because F12 accepts without moving the focus, so the box
    // being typed in may not have been checked. The check may also shorten the text, so it has to
    // run before the boxes are read below.
    for (int i = 0; i < 12; ++i)
        if (!VerificaMemoriaCat(i)) {
            memCat_[size_t(i)]->setFocus();
            return;
        }
    ControlCat c;
    c.MarcaActual = marca_->currentText();
    c.ModeloActual = modelo_->currentIndex() < 0 ? QString() : modelo_->currentText();
    // The row number is the port number; an empty selection, -1, is stored as 0.
    c.Puerto = std::max(0, puerto_->currentIndex());
    c.RTS = activarRts_->isChecked();
    c.DTR = activarDtr_->isChecked();
    for (int i = 0; i < 12; ++i)
        c.MemCat[size_t(i + 1)] = memCat_[size_t(i)]->text();
    try {
        guardaControl(fichero_, c);
    } catch (const db::Error &e) {
        error(QStringLiteral("No se puede guardar la elección de equipo: ") + e.message(), kTituloConfig, this);
        return;
    }
    // Reached only after the file has been written, so the engine does not take a port or signals
    // that were not stored.
    motor_.PuertoCat = c.Puerto;
    motor_.SenalesCat = {c.RTS, c.DTR};
    motor_.CatConectado = true;
    motor_.CatReconfigurado = true;
    accept();
}

void ConectarCat::CancelarClick()
{
    // Calls done and not reject, because reject is overridden here to call this very method.
    done(QDialog::Rejected);
}

// Opens the dialog and waits for it to close. The result is the engine's CatReconfigurado flag,
// which AceptarClick sets and nothing here clears, so after a cancel it is whatever it was before.
bool AbreConectarCat(MotorCat &motor, const SondeoPuertos &sondeo, QWidget *parent)
{
    // The rig list is read from the file the choice is stored in.
    if (ui::ventanaSobreFicheroDanado(QStringLiteral("ConectarCAT"), {motor.ficheroCat()}, parent))
        return motor.CatReconfigurado;
    ConectarCat d(motor, sondeo, parent);
    d.exec();
    return motor.CatReconfigurado;
}

} // namespace rig
