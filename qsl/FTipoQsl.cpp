/*
 * Lets the operator choose one of six ways to send out the QSL data of a query, then prints it,
 * queues it as labels or writes it to an eQSL file. prepara takes the book and the query, loads
 * the station data when the book has changed and lays out the stored option; muestra adds the
 * modal wait. The option number in opcion_ decides which controls show, and aceptarClic branches
 * on the same number. Each run leaves its result in ultima_ and clears pendiente_, which muestra
 * returns. prepara has to come before any action that uses the book or the query.
 */
#include "qsl/FTipoQsl.h"

#include "qsl/AreaImpresion.h"
#include "qsl/EscritorEqsl.h"

#include "callsigns/ContextoPaises.h"
#include "labelprint/ColaEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/ImpresoraSistema.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"
#include "callsigns/ConversionTextos.h"
#include "shell/Sesion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qsl {

namespace {

// The position in this table is the option number. The radio buttons pass it to eligeOpcion,
// Control.OpcionQsl stores it, and eligeOpcion and aceptarClic branch on it, so reordering these
// lines would put a caption over another option's action.
const char *const kOpciones[6] = {
    "QSL de Kz40 CON fondo QSL.BMP en hojas A5 (14,85 x 21,00 cm.) y A6 (14,85 x 10,5 cm)",
    "QSL de Kz40 SIN fondo QSL.BMP en hojas A5 (14,85 x 21,00 cm.) y A6 (14,85 x 10,5 cm)",
    "QSL formato  definido en UTILES  sobre tarjeta A6 (14,85 x 10,5)  o tamaño definido por USUARIO",
    "ETIQUETAS autoadhesivas de tamaño 8,9 x 2,34 cm.  o  10,2 x 2,34 cm. en soporte tipo A4",
    "QSL de Kz40 SIN fondo QSL.BMP y SIN indicativo (solo datos QSO) en mismo formato de hojas",
    "Formato para QSL electrónica (eQSL)",
};

// These explanations are UTF-8 bytes, so they must reach a label through QString::fromUtf8, as
// texto and eligeOpcion do; otherwise the accented letters depend on the default conversion.
const char *kA5 = "   La hoja A5 ('cuartilla', equivale a medio folio A4) podrá ser utilizado en todas las impresoras. "
                  "Permite la impresión de 2 QSL's: Una en la primer pasada y otra en una segunda pasada dando vuelta "
                  "a la hoja. ORIENTACION VERTICAL";
const char *kA6 = "   La hoja A6 ('Tarjeta postal', equivale a media cuartilla A5) podrá ser utilizada en las impresoras "
                  "que admitan este tipo de alimentación. Permite la impresión de 1 QSL por tarjeta. ORIENTACION "
                  "HORIZONTAL";
const char *kMargenes = "   En caso de tener problemas con los márgenes se puede ajustar el AREA DE IMPRESION entre un "
                        "máximo de 10,5 x 14,84 y mínimo de 7,00 x 10,00 cm. ";
const char *kReverso = "   Esta opción permite imprimir en el reverso de tarjetas QSL con el dibujo preimpreso en el "
                       "anverso para no estropear el dibujo";
const char *kUsuario = "   En el caso de tamaño definido por el USUARIO, la impresora debe de admitir la alimentación "
                       "por hojas del tamaño definido";
const char *kPreimpresas = "   Esta opción permite imprimir en QSL's preimpresas con las 'casillas' de los datos del "
                           "QSO en blanco";
const char *kEtiquetas = "   Esta opción de utilizar ETIQUETAS autoadhesivas permite almacenar los datos del QSO para "
                         "su impresión inmediata, o impresión posterior en bloque, con la UTILIDAD 'IMPRIMIR ETIQUETAS "
                         "QSL', de todas las etiquetas almacenadas ";
const char *kSoloDatos = "   Esta opción de permite utilizar nuestras tarjetas QSL imprimiendo los datos del QSO por el "
                         "reverso de la misma sin el indicativo (solo los datos del QSO) ";
const char *kEqsl = "   Las QSL se almacenan en el fichero eQSL.Adi hasta que se cree uno nuevo. Si selecciona 'Crear "
                    "nuevo fichero' el existente será destruido.";
// The two fixed printer notes, set once by the constructor. eligeOpcion hides them for option 5,
// which uses no printer.
const char *kLabel1 = "     Se pretende que las opciones de impresión funcionen independiente del tipo y modelo de  "
                      "impresora, utilizando los DRIVERS apropìados. Por lo tanto, se hace imprescindible el tener "
                      "correctamente instalada la impresora en el sistema de impresión (CUPS) como impresora predeterminada, con "
                      "su controlador, y ajustado el tamaño y "
                      "orientación del papel.";
const char *kLabel2 = "   Los MARGENES son los del área imprimible que declara el controlador de la impresora. "
                      "Las impresoras LASER, de INYECCION y de AGUJAS con alimentador de papel , "
                      "establecen, por su cuenta, márgenes fijos, variables con el modelo,  que pueden causar algún "
                      "inconveniente.";

QLabel *texto(const char *t, QWidget *padre)
{
    auto *l = new QLabel(QString::fromUtf8(t), padre);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Builds the controls once and touches no book, so the dialog can be made before one is given to
// prepara. The servicios argument is moved into the member, and the body therefore has to read
// servicios_.
FTipoQsl::FTipoQsl(shell::Sesion &sesion, ServiciosTipoQsl servicios, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), sesion_(sesion),
      servicios_(std::move(servicios)), paises_(std::make_unique<callsigns::ContextoPaises>())
{
    setObjectName(QStringLiteral("FTipoQsl"));
    setWindowTitle(QStringLiteral("Tipo de QSL"));
    setModal(true);
    auto *todo = new QVBoxLayout(this);
    auto *frame3D1 =
        new QGroupBox(QStringLiteral("SELECCIONE TIPO DE SOPORTE DE QSL PARA IMPRESIÓN DE LOS DATOS DEL QSO"), this);
    todo->addWidget(frame3D1);
    auto *g = new QGridLayout(frame3D1);
    // The index i is captured by value, so each button hands its own option number to eligeOpcion.
    for (int i = 0; i < 6; ++i) {
        opciones_[i] = new QRadioButton(QString::fromUtf8(kOpciones[i]), frame3D1);
        opciones_[i]->setObjectName(QStringLiteral("Option3D1_%1").arg(i));
        g->addWidget(opciones_[i], i, 0, 1, 3);
        connect(opciones_[i], &QRadioButton::clicked, this, [this, i] { eligeOpcion(i); });
    }
    noQslMismaBanda_ = new QCheckBox(QStringLiteral("NO imprimir QSL ya enviada de la MISMA Banda y Modo "), frame3D1);
    g->addWidget(noQslMismaBanda_, 6, 0, 1, 3);
    labelNotaQsl_ = new QLabel(QStringLiteral("Nota a Incluir en la QSL"), frame3D1);
    notaQsl_ = new QLineEdit(frame3D1);
    notaQsl_->setObjectName(QStringLiteral("NotaQsl"));
    notaQsl_->setMaxLength(80);
    g->addWidget(labelNotaQsl_, 7, 0);
    g->addWidget(notaQsl_, 7, 1, 1, 2);

    frame3D3_ = new QGroupBox(QStringLiteral("Area de impresión"), frame3D1);
    auto *a = new QGridLayout(frame3D3_);
    altoBmp_ = new QLineEdit(frame3D3_);
    anchoBmp_ = new QLineEdit(frame3D3_);
    altoBmp_->setObjectName(QStringLiteral("AltoBmp"));
    anchoBmp_->setObjectName(QStringLiteral("AnchoBmp"));
    a->addWidget(new QLabel(QStringLiteral("ALTO"), frame3D3_), 0, 0);
    a->addWidget(new QLabel(QStringLiteral("ANCHO"), frame3D3_), 0, 1);
    a->addWidget(altoBmp_, 1, 0);
    a->addWidget(anchoBmp_, 1, 1);
    a->addWidget(new QLabel(QStringLiteral("CM."), frame3D3_), 1, 2);
    g->addWidget(frame3D3_, 8, 0);

    labelFicheroBmp_ = new QLabel(QStringLiteral("Seleccione un Dibujo para la QSL"), frame3D1);
    ficherosBmp_ = new QComboBox(frame3D1);
    ficherosBmp_->setObjectName(QStringLiteral("FicherosBmp"));
    auto *dibujo = new QVBoxLayout;
    dibujo->addWidget(labelFicheroBmp_);
    dibujo->addWidget(ficherosBmp_);
    g->addLayout(dibujo, 8, 1);
    // textActivated comes from the operator's choice and not from changes made by code, so
    // refilling the list in CargaFicherosBmp does not replace the card's picture.
    connect(ficherosBmp_, &QComboBox::textActivated, this, [this](const QString &nombre) {
        // A folder given in the services wins; an empty one means the session's data folder. The
        // picture list and the eQSL export use the same rule, so the name picked here is looked up
        // in the folder it was listed from.
        const QString carpeta = servicios_.carpeta.isEmpty() ? sesion_.rutas.datos : servicios_.carpeta;
        QImageReader lector(QDir(carpeta).filePath(nombre));
        const QImage img = lector.read();
        if (!img.isNull())   // an unreadable file keeps the picture, silently
            paginas_.fqsl.fondo = img;
    });

    frame3D5_ = new QGroupBox(QStringLiteral("Pendientes de imprimir"), frame3D1);
    auto *e = new QVBoxLayout(frame3D5_);
    e->addWidget(new QLabel(QStringLiteral("ETIQUETAS"), frame3D5_));
    numEtiquetas_ = new QLabel(QStringLiteral("0"), frame3D5_);
    numEtiquetas_->setObjectName(QStringLiteral("NumEtiquetas"));
    e->addWidget(numEtiquetas_);
    g->addWidget(frame3D5_, 8, 2);

    paneleQsl_ = new QFrame(frame3D1);
    paneleQsl_->setObjectName(QStringLiteral("PaneleQsl"));
    auto *pe = new QVBoxLayout(paneleQsl_);
    nuevoFichero_ = new QCheckBox(QStringLiteral("Crear nuevo fichero  "), paneleQsl_);
    ficheroExistente_ = new QCheckBox(QStringLiteral("Añadir QSL al fichero existente "), paneleQsl_);
    // Starts on a new file. QslElectronica reads the other box, so the two must start out
    // opposite, as their click handlers keep them.
    nuevoFichero_->setChecked(true);
    labels_[6] = texto("El fichero se obtiene en la carpeta %1 con el nombre %2", paneleQsl_);
    // Both values go into a single arg call, so a percent sign followed by a digit in the folder's
    // path is not taken for a place marker.
    labels_[6]->setText(labels_[6]->text().arg(
        QDir::toNativeSeparators(servicios_.carpeta.isEmpty() ? sesion_.rutas.datos : servicios_.carpeta),
        QLatin1String(kFicheroEqsl)));
    pe->addWidget(nuevoFichero_);
    pe->addWidget(ficheroExistente_);
    pe->addWidget(labels_[6]);
    g->addWidget(paneleQsl_, 9, 0, 1, 3);
    // The two boxes always disagree after a click.
    connect(nuevoFichero_, &QCheckBox::clicked, this, [this] { ficheroExistente_->setChecked(!nuevoFichero_->isChecked()); });
    // setChecked does not emit clicked, so the two handlers do not set each other off.
    connect(ficheroExistente_, &QCheckBox::clicked, this,
            [this] { nuevoFichero_->setChecked(!ficheroExistente_->isChecked()); });

    auto *frame3D2 = new QGroupBox(QStringLiteral("CONFIGURACION DE LA IMPRESORA EN EL SISTEMA"), frame3D1);
    auto *f2 = new QVBoxLayout(frame3D2);
    labels_[1] = texto(kLabel1, frame3D2);
    labels_[2] = texto(kLabel2, frame3D2);
    for (int i = 3; i <= 5; ++i)
        labels_[i] = texto("", frame3D2);
    // Slot 0 has no label of its own and points to the same one as slot 1. The loop below starts
    // at 1, so that label goes into the layout once.
    labels_[0] = labels_[1];
    for (int i = 1; i <= 5; ++i) {
        labels_[i]->setObjectName(QStringLiteral("Label%1").arg(i));
        f2->addWidget(labels_[i]);
    }
    g->addWidget(frame3D2, 10, 0, 1, 3);

    auto *botones = new QHBoxLayout;
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    imprimir_ = new QPushButton(QStringLiteral("&Imprimir etiquetas almacenadas"), this);
    eliminar_ = new QPushButton(QStringLiteral("&Eliminar etiquetas almacenadas"), this);
    for (QPushButton *b : {aceptar_, eliminar_, imprimir_, cancelar_}) {
        // Without this, Enter in one of the text boxes would press a button of the dialog, and so
        // could start a print.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    todo->addLayout(botones);
    connect(aceptar_, &QPushButton::clicked, this, &FTipoQsl::aceptarClic);
    connect(cancelar_, &QPushButton::clicked, this, &FTipoQsl::cancelarClic);
    // Closed from its frame, it is hidden as Cancelar hides it.
    ui::cierraComo(this, cancelar_);
    connect(eliminar_, &QPushButton::clicked, this, &FTipoQsl::eliminarClic);
    connect(imprimir_, &QPushButton::clicked, this, &FTipoQsl::imprimirClic);
    // Stays hidden until aceptarClic has dealt with labels under option 3.
    imprimir_->setVisible(false);
    // Every key passes the dialog first.
    installEventFilter(this);
    // findChildren sees the widgets that exist at this moment, so this loop has to follow the
    // building of the whole dialog. A control added later needs the filter installed by hand, or
    // F12 and Esc pressed in it reach the dialog by another path.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Tab reaches no control: the mouse, F12 and Esc work the dialog.
    ui::quitaTabStops(this);
    resize(760, 640);
    ui::fijaBorde(this);
}

FTipoQsl::~FTipoQsl() = default;

// Blocks until the dialog closes, so the book and the query must outlive the call; the pointers to
// them are dropped afterwards. Returns true when no run was carried out, for example after a plain
// cancel, and false once aceptarClic has gone through to its end.
bool FTipoQsl::muestra(db::Database &libro, db::Recordset &consulta)
{
    prepara(libro, consulta);
    exec();
    libro_ = nullptr;
    consulta_ = nullptr;
    return pendiente_;
}

// Everything muestra does before the modal wait. The pointers are set first because carga and
// activacion read through libro_, and pendiente_ goes back to true so that the last opening's
// result does not carry over.
void FTipoQsl::prepara(db::Database &libro, db::Recordset &consulta)
{
    libro_ = &libro;
    consulta_ = &consulta;
    pendiente_ = true;
    if (libroCargado_ != libro.path())
        carga();
    activacion();
}

void FTipoQsl::carga()
{
    // Once per book: the own station on the card pages, the stored print area.
    libroCargado_ = libro_->path();
    // Starts from empty pages, so nothing of the previous book's card, such as its background
    // picture, stays behind.
    paginas_ = etiquetas::PaginasQsl{};
    const QString carpeta = servicios_.carpeta.isEmpty() ? sesion_.rutas.datos : servicios_.carpeta;
    try {
        etiquetas::CargaQslEstacionBase(*libro_, paginas_, carpeta);
        // The same country context serves one book after another, so it is closed before it is
        // opened again.
        if (paises_->abierto())
            paises_->cierra();
        paises_->abre(sesion_.rutas.RutaPaises);
    } catch (const db::Error &e) {
        // A failure here is a warning and not the end: the dialog still opens, and the print area
        // below is read all the same.
        ui::mensaje(QStringLiteral("No se han podido leer los datos de la estación.\n\n") + e.message(),
                    QStringLiteral("QSL"), ui::Icono::Advertencia, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    }
    const auto filas = libro_->rows(QStringLiteral("SELECT AltoBmp, AnchoBmp FROM Control"));
    if (!filas.empty()) {
        // Going through a number and back gives the stored text the form textoCm writes. With no
        // row in Control the boxes keep what they had.
        altoBmp_->setText(textoCm(callsigns::ConvierteTextoANumero(filas[0][0].toString())));
        anchoBmp_->setText(textoCm(callsigns::ConvierteTextoANumero(filas[0][1].toString())));
    }
}

void FTipoQsl::activacion()
{
    const QVariant v = libro_->scalar(QStringLiteral("SELECT OpcionQsl FROM Control"));
    // Keeps the number within the six options, since it is used as an index into opciones_. A null
    // gives 0, a stored 9 becomes 5 and a stored -2 becomes 0.
    eligeOpcion(qBound(0, v.isNull() ? 0 : v.toInt(), 5));
}

// Makes option n the current one, stores it in the book and lays out the dialog for it. Both a
// click and activacion come through here. n must be from 0 to 5, as it indexes opciones_
// unchecked.
void FTipoQsl::eligeOpcion(int n)
{
    opcion_ = n;
    // setChecked emits toggled but not clicked, the signal wired to this method, so marking the
    // button does not call it again.
    opciones_[n]->setChecked(true);
    // The choice is written at once and not on Aceptar, so the book remembers it even if the
    // dialog is then cancelled.
    if (libro_) {
        try {
            libro_->execute(QStringLiteral("UPDATE Control SET OpcionQsl = ?"), {n});
        } catch (const db::Error &) {
            // The option stays chosen for this opening; the next one reads the old value.
        }
    }
    // Back to a common state before the switch. Option 3 hides the note, for instance, and a
    // change from 3 to 1 would leave it hidden without these lines.
    labelNotaQsl_->setVisible(true);
    notaQsl_->setVisible(true);
    labels_[1]->setVisible(true);
    labels_[2]->setVisible(true);
    labelFicheroBmp_->setVisible(false);
    ficherosBmp_->setVisible(false);
    auto textos = [this](const char *a, const char *b, const char *c) {
        labels_[3]->setText(QString::fromUtf8(a));
        labels_[4]->setText(QString::fromUtf8(b));
        labels_[5]->setText(QString::fromUtf8(c));
    };
    // Each branch calls ActivaAreaImpresion first and makes its own changes after it, because that
    // call resets the shared buttons and panels.
    switch (n) {
    case 0:
        ActivaAreaImpresion(true);
        CargaFicherosBmp();
        labelFicheroBmp_->setVisible(true);
        ficherosBmp_->setVisible(true);
        textos(kA5, kA6, kMargenes);
        break;
    case 1:
        ActivaAreaImpresion(true);
        textos(kA5, kA6, kReverso);
        break;
    case 2:
        ActivaAreaImpresion(true);
        textos(kA6, kUsuario, kPreimpresas);
        break;
    case 3:
        ActivaAreaImpresion(false);
        CuentaEtiquetasPendientes();
        labelNotaQsl_->setVisible(false);
        notaQsl_->setVisible(false);
        textos(kEtiquetas, "", "");
        break;
    case 4:
        ActivaAreaImpresion(true);
        textos(kA6, kUsuario, kSoloDatos);
        break;
    case 5:
        ActivaAreaImpresion(false);
        // The call above showed the label count and the delete button, which belong to option 3,
        // and hid the eQSL panel. These lines turn that round, so they must stay below it.
        eliminar_->setVisible(false);
        frame3D5_->setVisible(false);
        imprimir_->setVisible(false);
        paneleQsl_->setVisible(true);
        labels_[1]->setVisible(false);
        labels_[2]->setVisible(false);
        textos(kEqsl, "", "");
        break;
    }
}

// Switches between the print layout (true: area boxes, "Aceptar") and the storing layout (false:
// label count, delete button, "Almacenar"). It also enables aceptar_ again, which aceptarClic
// disables after storing labels.
void FTipoQsl::ActivaAreaImpresion(bool impresion)
{
    frame3D3_->setVisible(impresion);
    eliminar_->setVisible(!impresion);
    frame3D5_->setVisible(!impresion);
    paneleQsl_->setVisible(false);
    imprimir_->setVisible(false);
    aceptar_->setEnabled(true);
    aceptar_->setText(impresion ? QStringLiteral("&Aceptar") : QStringLiteral("&Almacenar"));
}

void FTipoQsl::CargaFicherosBmp()
{
    // Every picture Qt reads, sorted.
    const QString carpeta = servicios_.carpeta.isEmpty() ? sesion_.rutas.datos : servicios_.carpeta;
    QStringList filtros;
    // Turns each format name into a file pattern, so "png" gives "*.png". QDir matches these
    // without regard to case unless told otherwise, so "FOTO.PNG" is listed too.
    for (const QByteArray &f : QImageReader::supportedImageFormats())
        filtros << QStringLiteral("*.") + QString::fromLatin1(f);
    // The list is filled each time option 0 is laid out; without the clear, the names would pile
    // up twice.
    ficherosBmp_->clear();
    ficherosBmp_->addItems(QDir(carpeta).entryList(filtros, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // Nothing is chosen until the operator picks: the card keeps the picture it has.
    ficherosBmp_->setCurrentIndex(-1);
}

bool FTipoQsl::VerificaAreaImpresion()
{
    // The qsl:: is needed: inside the class the bare name finds this method, which hides the free
    // function and takes no arguments.
    return muestraVerificacionArea(qsl::VerificaAreaImpresion(altoBmp_->text(), anchoBmp_->text()));
}

bool FTipoQsl::VerificaAreaHojaA5()
{
    return muestraVerificacionArea(qsl::VerificaAreaHojaA5(altoBmp_->text(), anchoBmp_->text()));
}

// Puts the outcome of an area check on screen and passes on its verdict. The checked texts go back
// into the boxes even when the check fails, so aceptarClic, which reads the boxes again, works
// with what was checked. On failure it beeps, shows the message if there is one, and puts the
// focus in the box at fault.
bool FTipoQsl::muestraVerificacionArea(const ResultadoArea &r)
{
    altoBmp_->setText(r.textoAlto);
    anchoBmp_->setText(r.textoAncho);
    if (r.ok)
        return true;
    ui::pitido();
    if (!r.mensaje.isEmpty())
        ui::mensaje(r.mensaje, QString(), ui::Icono::Ninguno, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    (r.foco == CampoArea::Alto ? altoBmp_ : anchoBmp_)->setFocus();
    return false;
}

void FTipoQsl::CuentaEtiquetasPendientes()
{
    int n = 0;
    try {
        // Should the count fail, n stays 0, so the label shows 0 and the delete button is
        // disabled.
        n = etiquetas::cuentaCola(*libro_, etiquetas::ModoEtiquetas::Qsl);
    } catch (const db::Error &) {
    }
    numEtiquetas_->setText(QString::number(n));
    eliminar_->setEnabled(n > 0);
}

// Gathers what a run needs from the session, the clock and the controls as they are at this
// moment. It dereferences libro_, so it may be called only while a book is set.
ContextoQsl FTipoQsl::contexto() const
{
    ContextoQsl c{*libro_, *paises_};
    c.indicativoLibro = sesion_.IndicativoLibro;
    c.locatorPropio = sesion_.estacion.LocatorEstacionBase;
    c.hoy = ui::reloj().ahoraLocal().date();
    c.noQslMismaBanda = noQslMismaBanda_->isChecked();
    c.nota = notaQsl_->text();
    return c;
}

// Each call makes a new printer, from the maker in the services if there is one and otherwise the
// system's.
std::unique_ptr<impresion::Impresora> FTipoQsl::nuevaImpresora() const
{
    return servicios_.impresora ? servicios_.impresora() : std::make_unique<impresion::ImpresoraSistema>();
}

void FTipoQsl::informaFallo()
{
    ui::mensaje(ultima_.error, QStringLiteral("QSL"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                this);
}

// Carries out the chosen option: area check, run, messages. The dialog stays open afterwards, so
// the operator can go on with another option.
void FTipoQsl::aceptarClic()
{
    if (!libro_ || !consulta_ || !aceptar_->isEnabled())
        return;
    const int n = opcion_;
    // Options 1, 2 and 4 are checked against the general print area and option 0 against the A5
    // sheet. Options 3 and 5 hide the area boxes and need no check. A refusal returns before
    // anything is printed and leaves pendiente_ as it was.
    if ((n == 1 || n == 2 || n == 4) && !VerificaAreaImpresion())
        return;
    if (n == 0 && !VerificaAreaHojaA5())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ContextoQsl c = contexto();
    if (n == 0 || n == 1 || n == 4) {
        const float alto = callsigns::ConvierteTextoANumero(altoBmp_->text());
        const float ancho = callsigns::ConvierteTextoANumero(anchoBmp_->text());
        auto impresora = nuevaImpresora();
        // Going by the option texts, the two flags are the background picture and the callsign:
        // option 0 passes true and true, option 1 false and true, option 4 false and false.
        ultima_ = imprimeQslEstandar(c, *consulta_, paginas_, alto, ancho, n == 0, n != 4, *impresora);
    } else if (n == 2) {
        auto impresora = nuevaImpresora();
        ultima_ = imprimeQslUsuario(c, *consulta_, paginas_, callsigns::ConvierteTextoANumero(altoBmp_->text()),
                                    callsigns::ConvierteTextoANumero(anchoBmp_->text()), *impresora);
    } else if (n == 3) {
        ultima_ = almacenaEtiquetasQsl(c, *consulta_);
        CuentaEtiquetasPendientes();
        // Disabled so that a second click or F12 does not store the same labels again. Choosing an
        // option or coming back from printing the labels enables it again through
        // ActivaAreaImpresion.
        aceptar_->setEnabled(false);
        eliminar_->setVisible(false);
        imprimir_->setVisible(true);
    } else {
        QslElectronica();
    }
    QApplication::restoreOverrideCursor();
    // Option 5 is left out because QslElectronica has already given its own messages. For the
    // others a failure is reported alone, and the notice in avisoIlegibles appears only after a
    // run that went well.
    if (!ultima_.ok && n != 5)
        informaFallo();
    else if (n != 5 && !ultima_.avisoIlegibles.isEmpty())
        ui::mensaje(ultima_.avisoIlegibles, QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
    pendiente_ = false;
}

// The eQSL branch of aceptarClic: exports the query to the file in the data folder, adding to it
// or starting afresh as the boxes say, and reports the result itself.
void FTipoQsl::QslElectronica()
{
    const QString carpeta = servicios_.carpeta.isEmpty() ? sesion_.rutas.datos : servicios_.carpeta;
    ultima_ = exportaEqsl(contexto(), *consulta_, carpeta, ficheroExistente_->isChecked());
    // The wait cursor set by aceptarClic comes off here so that it does not stay over the message
    // boxes below.
    QApplication::restoreOverrideCursor();
    if (!ultima_.ok) {
        informaFallo();
        return;
    }
    QString texto = QStringLiteral("El fichero para eQSL ha sido confeccionado");
    texto += QStringLiteral(":\n\n") + QDir::toNativeSeparators(QDir(carpeta).filePath(QLatin1String(kFicheroEqsl)));
    // One message carries it all: where the file is, how many contacts were left out and any
    // notice in avisoIlegibles, which also turns the icon into an error.
    if (ultima_.omitidos > 0)
        texto += QStringLiteral("\n\n%1 QSO's sin indicativo, fecha, hora o modo no se han incluido ni marcado "
                                "como enviados.")
                     .arg(ultima_.omitidos);
    if (!ultima_.avisoIlegibles.isEmpty())
        texto += QStringLiteral("\n\n") + ultima_.avisoIlegibles;
    ui::mensaje(texto, QStringLiteral("eQSL"), ultima_.avisoIlegibles.isEmpty() ? ui::Icono::Informacion : ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                this);
}

void FTipoQsl::eliminarClic()
{
    if (!libro_ || !eliminar_->isEnabled())
        return;
    try {
        etiquetas::vaciaCola(*libro_, etiquetas::ModoEtiquetas::Qsl);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se han podido eliminar las etiquetas.\n\n") + e.message(), QStringLiteral("QSL"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    }
    // Counted again even after an error, so the number and the delete button follow what the queue
    // still holds.
    CuentaEtiquetasPendientes();
}

// Hands over to the label printing service, if there is one, with this dialog as parent. Example:
// after storing, "Almacenar" is disabled and this button shows; once the service returns,
// activacion reads the option from the book again and enables "Almacenar".
void FTipoQsl::imprimirClic()
{
    imprimir_->setVisible(false);
    if (servicios_.imprimeEtiquetas)
        servicios_.imprimeEtiquetas(this);
    if (!libro_)
        return;
    // The label dialog is one of our windows: its return is an activation,
    // which lays out the stored option again (the queue's count, the delete
    // key, "Almacenar" enabled), and then the queue is counted.
    activacion();
    CuentaEtiquetasPendientes();
}

// Ends the modal wait without touching pendiente_, so cancelling after a finished run still makes
// muestra return false.
void FTipoQsl::cancelarClic()
{
    hide();
    done(QDialog::Rejected);
}

void FTipoQsl::keyPressEvent(QKeyEvent *e)
{
    // QDialog would take Esc as a reject and close by itself, bypassing cancelarClic.
    if (e->key() == Qt::Key_Escape)
        return;   // only through eventFilter's rule
    QDialog::keyPressEvent(e);
}

// Sees the keys of the dialog and of its controls before they do. Plain F12 accepts and plain Esc
// cancels, provided the matching button is enabled; returning true stops the key there, so it does
// not also travel from the control up to the dialog and act twice.
bool FTipoQsl::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool sinModificador =
            !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        if (sinModificador && k->key() == Qt::Key_F12 && aceptar_->isEnabled()) {
            // Moving the focus first takes it out of the text box being edited, as a mouse click
            // on the button would.
            aceptar_->setFocus();
            aceptarClic();
            return true;
        }
        if (sinModificador && k->key() == Qt::Key_Escape && cancelar_->isEnabled()) {
            cancelar_->setFocus();
            cancelarClic();
            return true;
        }
        // Esc with Shift, Ctrl or Alt, or while cancelar_ is disabled, is swallowed and does
        // nothing.
        if (k->key() == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace qsl
