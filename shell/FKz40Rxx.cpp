#include "shell/FKz40Rxx.h"
#include "shell/LineasCluster.h"

#include "shell/ActDiplo.h"
#include "shell/ActualizacionDiplomas.h"
#include "shell/FicherosDanados.h"
#include "shell/RegistroLibros.h"
#include "shell/Version.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Error.h"
#include "platform/db/Plantillas.h"
#include "platform/dde/Lanzador.h"
#include "platform/dde/ServidorDde.h"
#include "platform/dde/TemaDde.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace shell {

namespace {

const QColor kFranjaReposo(192, 192, 192);  // palette colour 7
const QColor kFranjaResalte(0, 0, 255);     // palette colour 9
const QColor kTituloResalte(255, 255, 255); // palette colour 15
const QColor kTituloNormal(0, 0, 0);        // palette colour 0

const QString kItemFKz40 = QStringLiteral("KzItemFrKz40");

QString textoNotifica(const QString &datos)
{
    QString t = QStringLiteral(".- Pulse Iniciar (al pie de la ventana) o <ENTER>  para continuar.");
    if (!datos.isEmpty())
        t += QStringLiteral("\n\n") +
             QStringLiteral(".- Kz40 guarda sus bases de datos, y los ficheros ADIF, Cabrillo, EDI y eQSL que genera, en "
                            "la carpeta %1")
                 .arg(QDir::toNativeSeparators(datos));
    return t;
}

QString versionPrograma()
{
    return QStringLiteral("%1.%2.%3.0").arg(KZ40_VERSION_MAYOR).arg(KZ40_VERSION_MENOR).arg(KZ40_VERSION_REVISION);
}

void colorFondo(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void colorTexto(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The picture that switches the rig-control trace on: a small antenna mast.
QPixmap dibujoAntena()
{
    QPixmap px(44, 44);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 120), 2));
    p.drawLine(22, 8, 22, 40);
    p.drawLine(10, 12, 34, 12);
    p.drawLine(13, 19, 31, 19);
    p.drawLine(16, 26, 28, 26);
    p.drawLine(14, 40, 30, 40);
    p.setPen(QPen(QColor(200, 40, 40), 2));
    p.drawArc(2, 2, 14, 14, 60 * 16, 120 * 16);
    p.drawArc(28, 2, 14, 14, 0, 120 * 16);
    return px;
}

ui::Icono icono(AvisoShell::Icono i)
{
    switch (i) {
    case AvisoShell::Icono::Ninguno: return ui::Icono::Ninguno;
    case AvisoShell::Icono::Informacion: return ui::Icono::Informacion;
    case AvisoShell::Icono::Error: return ui::Icono::Error;
    }
    return ui::Icono::Ninguno;
}

// Shows a module window modally and waits until it is closed.
void ejecutaModal(QWidget *w)
{
    QPointer<QWidget> guarda(w);
    if (auto *d = qobject_cast<QDialog *>(w)) {
        d->exec();
        if (guarda)
            delete guarda.data();
        return;
    }
    QEventLoop bucle;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    QObject::connect(w, &QObject::destroyed, &bucle, &QEventLoop::quit);
    w->show();
    bucle.exec();
}

} // namespace

FKz40Rxx::FKz40Rxx(Sesion &sesion, dde::Lanzador &lanzador, const Modulos &modulos, dde::ServidorDde *servidor,
                   ListasArranque listas, QWidget *parent)
    : QWidget(parent), sesion_(sesion), lanzador_(lanzador), modulos_(modulos), listas_(std::move(listas)),
      ciclo_(sesion, lanzador,
             FuenteTiempo{[] { return ui::reloj().ahoraLocal(); }, [](int limite) { return ui::reloj().azar(limite); }})
{
    setObjectName(QStringLiteral("FKz40Rxx"));
    construye();
    if (servidor) {
        tema_ = new dde::TemaDde(*servidor, QStringLiteral("FKz40"), this);
        tema_->fijaValor(kItemFKz40, kItemFKz40);
        connect(tema_, &dde::TemaDde::pokeRecibido, this, [this](const QString &item, const QString &texto) {
            if (item.compare(kItemFKz40, Qt::CaseInsensitive) == 0)
                GuardaLineaCluster(sesion_.lineasCluster, texto);
        });
    }
    // Closed from its frame, it stays: SALIR is the way out of the program.
    ui::sinCierre(this);
    activacion_ = new ui::Activacion(this);
    connect(activacion_, &ui::Activacion::activacion, this, [this](bool primera) {
        if (primera) // after the window has been painted
            QTimer::singleShot(0, this, [this] { activacion(true); });
        else
            activacion(false);
    });
    carga();
}

FKz40Rxx::~FKz40Rxx() = default;

// ------------------------------------------------------------------ layout

void FKz40Rxx::construye()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setSpacing(8);

    saludo_ = new QGroupBox(this);
    saludo_->setObjectName(QStringLiteral("FrameSaludo"));
    saludo_->setMouseTracking(true);
    saludo_->installEventFilter(this);
    auto *ls = new QHBoxLayout(saludo_);
    auto *textos = new QVBoxLayout;
    logo_ = new QLabel(QStringLiteral("KZ40 4.0  ·  Gestión de la Estación de Radioaficionado"), saludo_);
    logo_->setObjectName(QStringLiteral("Logo"));
    QFont fl = logo_->font();
    fl.setPointSizeF(fl.pointSizeF() * 1.8);
    fl.setBold(true);
    logo_->setFont(fl);
    colorTexto(logo_, QColor(0, 0, 128));
    label4_ = new QLabel(saludo_);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setFont(fl);
    colorTexto(label4_, QColor(128, 0, 0));
    label4_->hide();
    label28_ = new QLabel(QStringLiteral("Programa de libre distribución entre radioaficionados. Queda prohibida su venta "
                                         "o su inclusión en recopilaciones comerciales sin permiso expreso del autor."),
                          saludo_);
    label28_->setObjectName(QStringLiteral("Label28"));
    label28_->setWordWrap(true);
    label28_->installEventFilter(this);
    informa_ = new QLabel(saludo_);
    informa_->setObjectName(QStringLiteral("Informa"));
    informa_->setWordWrap(true);
    // The description keeps its place, shown or hidden, so the menu under the
    // pointer never moves when it comes and goes.
    informa_->setFixedHeight(informa_->fontMetrics().lineSpacing() * 3 + 8);
    informa_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy fija = informa_->sizePolicy();
    fija.setRetainSizeWhenHidden(true);
    informa_->setSizePolicy(fija);
    informa_->setFrameShape(QFrame::StyledPanel);
    colorTexto(informa_, QColor(0, 0, 128));
    informa_->hide();
    textos->addWidget(logo_);
    textos->addWidget(label4_);
    textos->addWidget(label28_);
    textos->addWidget(informa_);
    ls->addLayout(textos, 1);
    image2_ = new QLabel(saludo_);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setPixmap(dibujoAntena());
    image2_->setToolTip(QStringLiteral("Traza del control del equipo"));
    image2_->installEventFilter(this);
    ls->addWidget(image2_, 0, Qt::AlignTop);
    raiz->addWidget(saludo_);

    notifica_ = new QLabel(textoNotifica(sesion_.rutas.datos), this);
    notifica_->setObjectName(QStringLiteral("Notifica"));
    notifica_->setWordWrap(true);
    notifica_->setFrameShape(QFrame::StyledPanel);
    notifica_->setMargin(12);
    notifica_->hide();
    raiz->addWidget(notifica_);

    auto *menu = new QHBoxLayout;
    marcos_[0] = construyeGrupo(GrupoMenu::Principal, QStringLiteral("Programas"));
    marcos_[1] = construyeGrupo(GrupoMenu::Utilidades, QStringLiteral("Utilidades"));
    marcos_[2] = construyeGrupo(GrupoMenu::Importaciones, QStringLiteral("Importaciones"));
    marcos_[0]->setObjectName(QStringLiteral("Frame3D1"));
    marcos_[1]->setObjectName(QStringLiteral("Frame3D2"));
    marcos_[2]->setObjectName(QStringLiteral("SSFrame2"));
    for (QGroupBox *m : marcos_) {
        menu->addWidget(m, 1);
        m->hide();
    }
    raiz->addLayout(menu);

    panelDiseno_ = new QGroupBox(this);
    panelDiseno_->setObjectName(QStringLiteral("PanelDiseño"));
    auto *lp = new QVBoxLayout(panelDiseno_);
    const auto &opciones = opcionesDiseno();
    for (int i = 0; i < 4; ++i) {
        disenos_[i] = new QRadioButton(opciones[i].titulo, panelDiseno_);
        disenos_[i]->setEnabled(modulos_.tiene(opciones[i].modulo));
        connect(disenos_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                diseno_ = i;
        });
        lp->addWidget(disenos_[i]);
    }
    auto *label5 = new QLabel(kTextoPanelDiseno, panelDiseno_);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setWordWrap(true);
    lp->addWidget(label5);
    auto *aceptar = new QPushButton(QStringLiteral("Aceptar"), panelDiseno_);
    aceptar->setObjectName(QStringLiteral("AceptarDiseño"));
    connect(aceptar, &QPushButton::clicked, this, &FKz40Rxx::aceptarDiseno);
    lp->addWidget(aceptar, 0, Qt::AlignLeft);
    panelDiseno_->hide();
    raiz->addWidget(panelDiseno_);

    raiz->addStretch(1);

    auto *ssframe1 = new QFrame(this);
    ssframe1->setObjectName(QStringLiteral("SSFrame1"));
    ssframe1->setFrameShape(QFrame::StyledPanel);
    auto *li = new QHBoxLayout(ssframe1);
    iniciar_ = new QPushButton(QStringLiteral("Iniciar"), ssframe1);
    iniciar_->setObjectName(QStringLiteral("Iniciar"));
    iniciar_->setMinimumWidth(110);
    connect(iniciar_, &QPushButton::clicked, this, &FKz40Rxx::iniciarClick);
    avisoIniciar_ = new QLabel(QStringLiteral("<=== Pulse aquí para comenzar"), ssframe1);
    avisoIniciar_->setObjectName(QStringLiteral("AvisoIniciar"));
    li->addWidget(iniciar_);
    li->addWidget(avisoIniciar_);
    li->addStretch(1);
    raiz->addWidget(ssframe1);

    ui::quitaTabStops(this);
    iniciar_->setFocus();
}

QGroupBox *FKz40Rxx::construyeGrupo(GrupoMenu grupo, const QString &titulo)
{
    auto *marco = new QGroupBox(titulo, this);
    marco->setMouseTracking(true);
    marco->installEventFilter(this);
    auto *g = new QGridLayout(marco);
    // Strip and caption touch: the pointer never crosses the frame between them.
    g->setHorizontalSpacing(0);
    g->setVerticalSpacing(4);
    const GrupoOpciones &opciones = opcionesMenu(grupo);
    for (int i = 0; i < 9; ++i) {
        Fila &f = filas_[int(grupo)][i];
        f.franja = new QFrame(marco);
        f.franja->setFixedWidth(12);
        f.franja->setFrameShape(QFrame::Panel);
        f.franja->setFrameShadow(QFrame::Raised);
        f.titulo = new QLabel(opciones[i].titulo, marco);
        f.titulo->setMargin(3);
        f.titulo->setMinimumHeight(f.titulo->fontMetrics().lineSpacing() + 8);
        const bool disponible = opcionDisponible(grupo, i);
        for (QWidget *w : {static_cast<QWidget *>(f.franja), static_cast<QWidget *>(f.titulo)}) {
            w->setProperty("grupo", int(grupo));
            w->setProperty("indice", i);
            w->setMouseTracking(true);
            w->installEventFilter(this);
            w->setEnabled(disponible);
            w->setCursor(disponible ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        if (!disponible)
            f.titulo->setToolTip(opciones[i].programa.isEmpty()
                                     ? QStringLiteral("Esta opción aún no está disponible")
                                     : QStringLiteral("%1 no está instalado en la carpeta del programa")
                                           .arg(opciones[i].programa));
        g->addWidget(f.franja, i, 0);
        g->addWidget(f.titulo, i, 1);
        pintaFila(grupo, i, false);
    }
    g->setColumnStretch(1, 1);
    return marco;
}

// ------------------------------------------------------------ load and activation

void FKz40Rxx::carga()
{
    setWindowTitle(QStringLiteral("Kz40 Versión 4.0 Zenda Rev. ") + versionPrograma() +
                   QStringLiteral(" - Gestión de Estación"));
    sesion_.LineasSesion = 0;
    const LibroLocalizado libro = LocalizaLibroActual(sesion_.rutas.datos);
    sesion_.rutas = libro.rutas;
    avisoCarga_ = libro.aviso;
    ficheroAvisoCarga_ = libro.ficheroDanado;
    modulos_.exploraUnidades(sesion_, this);
    sesion_.AvisoCabrillo = true;
    sesion_.PermitirSalida = false;
    sesion_.VolverMenuPrincipal = false;
    primeraActivacion_ = true;
    resize(980, 640);
    ui::ajustaAPantalla(this);
}

void FKz40Rxx::activacion(bool primera)
{
    ResultadoPasos fallos;
    if (primera && primeraActivacion_) {
        primeraActivacion_ = false;
        notifica_->show();
        if (!avisoCarga_.isEmpty())
            ui::mensaje(avisoCarga_, QStringLiteral("Libro de Guardia"), ui::Icono::Advertencia, ui::Botones::Aceptar,
                        ui::Respuesta::Aceptar, this);
        if (!ficheroAvisoCarga_.isEmpty())
            danosAvisados_ << ficheroAvisoCarga_;
        revisaFicheros();
        compruebaDiplomas();
        fallos = ejecutaPrimeraActivacion(sesion_, listas_);
    } else {
        const bool releer = releeReparados();
        revisaFicheros();
        // A file of the session that a repair replaced is read again: the
        // book's main call and own call, its last band and mode.
        if (releer && !sesion_.VolverMenuPrincipal) {
            ciclo_.releeLibro();
            if (menuMostrado_ && !ciclo_.indicativoSesion().isEmpty()) {
                logo_->hide();
                label28_->hide();
                label4_->setText(ciclo_.indicativoSesion());
                label4_->show();
            }
        }
        if (sesion_.VolverMenuPrincipal) {
            repaint();
            menuMostrado_ = false;
            iniciarClick();
        }
    }
    const ResultadoPasos cada = ejecutaCadaActivacion(sesion_, listas_);
    // The files the check read stay open only for this activation's steps.
    sesion_.ConexionesLeidas.clear();
    fallos.fallos.insert(fallos.fallos.end(), cada.fallos.begin(), cada.fallos.end());
    muestraFallos(fallos);
    ++activaciones_;
    sesion_.PermitirSalida = false;
    sesion_.NombreCopiaSeguridad = QStringLiteral("KzSegV40");
    emit activada(primera);
}

bool FKz40Rxx::releeReparados()
{
    const QStringList reparados = std::exchange(sesion_.FicherosReparados, {});
    const auto deLaSesion = [this](const QString &f) { return FicheroDeLaSesion(sesion_.rutas, f); };
    if (std::none_of(reparados.begin(), reparados.end(), deLaSesion))
        return false;
    // A repaired register names the current book again.
    if (std::any_of(reparados.begin(), reparados.end(), [this](const QString &f) {
            return QFileInfo(f).absoluteFilePath() == QFileInfo(localizaRegistro(sesion_.rutas.registro())).absoluteFilePath();
        })) {
        const LibroLocalizado libro = LocalizaLibroActual(sesion_.rutas.datos);
        sesion_.rutas = libro.rutas;
        if (!libro.aviso.isEmpty())
            muestraAviso({libro.aviso, QStringLiteral("Libro de Guardia"), AvisoShell::Icono::Error, libro.ficheroDanado});
    }
    sesion_.UltimaQslLeidaDe.clear();
    return true;
}

void FKz40Rxx::revisaFicheros()
{
    sesion_.FicherosDanados.clear();
    sesion_.ConexionesLeidas.clear();
    QStringList avisados;
    for (const FicheroDanado &d : RevisaFicherosArranque(sesion_)) {
        sesion_.FicherosDanados << d.ruta;
        muestraAviso({d.mensaje, QStringLiteral("ERROR"), AvisoShell::Icono::Error, d.ruta});
        avisados << d.ruta;
    }
    // A file found whole again is told of again should it be damaged later.
    danosAvisados_ = avisados;
}

void FKz40Rxx::compruebaDiplomas()
{
    // A damaged awards file has been told of: it is not rebuilt from.
    if (sesion_.FicherosDanados.contains(sesion_.rutas.RutaDiplomas))
        return;
    QString version;
    // The update ships with the templates, not in the data or program folder.
    const QString plantillas = db::plantillasDir();
    if (CompruebaVersionDiplomas(sesion_.rutas.RutaDiplomas, plantillas, version))
        return;
    ActDiplo dialogo(sesion_.rutas.RutaDiplomas, plantillas, version, this);
    dialogo.exec();
}

void FKz40Rxx::muestraFallos(const ResultadoPasos &r)
{
    // The steps left the damaged files alone, and those have been told of;
    // so has a file the steps found damaged, once.
    ResultadoPasos otros = r;
    std::erase_if(otros.fallos, [this](const FalloPaso &f) {
        return sesion_.FicherosDanados.contains(f.fichero) || (f.danado && danosEnPasos_.contains(f.fichero));
    });
    for (const FalloPaso &f : otros.fallos)
        if (f.danado && !danosEnPasos_.contains(f.fichero))
            danosEnPasos_ << f.fichero;
    const QString texto = otros.resumenFallos();
    // The same failure is told once, not at every return to the menu.
    if (texto.isEmpty() || texto == ultimosFallos_)
        return;
    ultimosFallos_ = texto;
    ui::mensaje(texto, QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
}

void FKz40Rxx::muestraAviso(const AvisoShell &a)
{
    if (!a.fichero.isEmpty()) {
        if (danosAvisados_.contains(a.fichero))
            return;
        danosAvisados_ << a.fichero;
    }
    ui::mensaje(a.texto, a.titulo, icono(a.icono), ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
}

// ------------------------------------------------------------------ session

void FKz40Rxx::iniciarClick()
{
    informa_->hide();
    sesion_.VolverMenuPrincipal = false;
    if (menuMostrado_) {
        logo_->show();
        label4_->hide();
        avisoIniciar_->show();
        label28_->show();
        for (QGroupBox *m : marcos_)
            m->hide();
        panelDiseno_->hide();
        notifica_->show();
        menuMostrado_ = false;
        return;
    }
    logo_->hide();
    const CicloSesion::Inicio inicio = ciclo_.iniciaSesion();
    switch (inicio.estado) {
    case CicloSesion::Inicio::Estado::SinEstacion:
        // No session: the greeting names no call, whatever an earlier
        // session showed (the book may have been deleted since).
        label4_->hide();
        label28_->show();
        break;
    case CicloSesion::Inicio::Estado::SinIndicativo:
        logo_->show();
        label4_->hide();
        label28_->show();
        break;
    case CicloSesion::Inicio::Estado::ConIndicativo:
        logo_->hide();
        label28_->hide();
        label4_->setText(ciclo_.indicativoSesion());
        label4_->show();
        break;
    }
    avisoIniciar_->hide();
    for (QGroupBox *m : marcos_)
        m->show();
    notifica_->hide();
    menuMostrado_ = true;
    for (const AvisoShell &a : inicio.avisos)
        muestraAviso(a);
}

// ------------------------------------------------------------------ menu

bool FKz40Rxx::opcionDisponible(GrupoMenu grupo, int indice) const
{
    if (indice < 0 || indice > 8)
        return false;
    const OpcionMenu &o = opcionesMenu(grupo)[indice];
    switch (o.accion) {
    case Accion::Modulo:
    case Accion::ImprimeEtiquetas:
        return modulos_.tiene(o.modulo);
    case Accion::PanelDiseno:
        for (const OpcionDiseno &d : opcionesDiseno())
            if (modulos_.tiene(d.modulo))
                return true;
        return false;
    case Accion::ProgramaExterno:
    case Accion::ProgramaYTermina:
        // An outside program that is not installed in the program folder is greyed.
        return lanzador_.existe(o.programa);
    case Accion::Salir:
        return true;
    }
    return false;
}

bool FKz40Rxx::opcionConResalte(GrupoMenu grupo, int indice) const
{
    const QFrame *f = filas_[int(grupo)][indice].franja;
    return f->palette().color(QPalette::Window) == kFranjaResalte;
}

void FKz40Rxx::pintaFila(GrupoMenu grupo, int indice, bool resaltada)
{
    Fila &f = filas_[int(grupo)][indice];
    colorFondo(f.franja, resaltada ? kFranjaResalte : kFranjaReposo);
    // The caption takes the strip's colour under its white text, so it stays readable.
    if (resaltada) {
        colorFondo(f.titulo, kFranjaResalte);
    } else {
        f.titulo->setAutoFillBackground(false);
    }
    // An option whose window is not in this build is greyed.
    colorTexto(f.titulo, resaltada ? kTituloResalte : f.titulo->isEnabled() ? kTituloNormal : QColor(128, 128, 128));
}

void FKz40Rxx::informaOpcion(GrupoMenu grupo, int indice)
{
    if (grupo == GrupoMenu::Principal && indice == 8) {
        informa_->clear();
        informa_->hide();
        return;
    }
    if (!informa_->isVisible())
        informa_->show();
    if (indice < 0 || indice > 8)
        return;
    QString texto = opcionesMenu(grupo)[indice].descripcion;
    if (!opcionDisponible(grupo, indice))
        texto += QStringLiteral("  (aún no disponible)");
    informa_->setText(texto);
}

void FKz40Rxx::resaltaOpcion(GrupoMenu grupo, int indice)
{
    if (indice < 0 || indice > 8 || opcionConResalte(grupo, indice))
        return;
    for (int g = 2; g >= 0; --g)
        if (opcionConResalte(GrupoMenu(g), resaltada_[g]))
            pintaFila(GrupoMenu(g), resaltada_[g], false);
    pintaFila(grupo, indice, true);
    resaltada_[int(grupo)] = indice;
}

void FKz40Rxx::quitaResaltado()
{
    if (informa_->isVisible())
        informa_->hide();
    for (int g = 2; g >= 0; --g)
        if (opcionConResalte(GrupoMenu(g), resaltada_[g]))
            pintaFila(GrupoMenu(g), resaltada_[g], false);
}

bool FKz40Rxx::estacionUsable(bool paraPaises)
{
    try {
        const EstacionCargada r = CargaEstacionBase(sesion_);
        if (paraPaises && r.sinPais)
            return true;
        if (r.hayAviso)
            muestraAviso(r.aviso);
        return r.valida;
    } catch (const ErrorFicheroPaises &e) {
        ui::mensaje(e.message(), QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        return false;
    } catch (const db::Error &e) {
        // A damaged log is named, with the way out; any other failure as it came.
        const QString dano = DanoDeFichero(sesion_, sesion_.rutas.RutaLibro);
        QString texto = QStringLiteral("No se puede leer la Estación Base del Libro de Guardia:\n%1").arg(e.message());
        if (!dano.isEmpty())
            texto = db::mensajeFicheroDanado(sesion_.rutas.RutaLibro, dano);
        ui::mensaje(texto, QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                    this);
        return false;
    }
}

bool FKz40Rxx::confirmaImportacion()
{
    return ui::mensaje(textoConfirmaImportacion(sesion_.IndicativoLibro, sesion_.estacion.IndicativoEstacionBase),
                       QStringLiteral("ADVERTENCIA"), ui::Icono::Ninguno, ui::Botones::AceptarCancelar,
                       ui::Respuesta::Aceptar, this) != ui::Respuesta::Cancelar;
}

void FKz40Rxx::procesaMenu(GrupoMenu grupo, int indice)
{
    if (indice < 0 || indice > 8 || enModulo_ || terminado_)
        return;
    if (!opcionDisponible(grupo, indice)) {
        ui::pitido();
        return;
    }
    ejecutaOpcion(opcionesMenu(grupo)[indice]);
}

void FKz40Rxx::ejecutaOpcion(const OpcionMenu &o)
{
    switch (o.accion) {
    case Accion::Salir:
        salir();
        return;
    case Accion::PanelDiseno:
        for (QGroupBox *m : marcos_)
            m->hide();
        if (!disenos_[diseno_]->isEnabled())
            for (int i = 0; i < 4; ++i)
                if (disenos_[i]->isEnabled()) {
                    diseno_ = i;
                    break;
                }
        disenos_[diseno_]->setChecked(true);
        panelDiseno_->show();
        return;
    case Accion::ImprimeEtiquetas:
        ui::mensaje(o.aviso, QString(), ui::Icono::Informacion, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        if (!estacionUsable())
            return;
        abreModulo(o.modulo, o.apertura, o.parametro);
        return;
    default:
        break;
    }
    if (o.requisito != Requisito::Nada && !estacionUsable(o.modulo == QLatin1String("FPaises")))
        return;
    if (o.requisito == Requisito::EstacionYConfirmacion && !confirmaImportacion())
        return;
    if (!o.aviso.isEmpty() &&
        ui::mensaje(o.aviso, QStringLiteral("Información"), ui::Icono::Informacion, ui::Botones::AceptarCancelar,
                    ui::Respuesta::Aceptar, this) != ui::Respuesta::Aceptar)
        return;
    switch (o.accion) {
    case Accion::Modulo:
        if (o.modulo == QLatin1String("FBase"))
            ciclo_.recuerdaIndicativo();
        abreModulo(o.modulo, o.apertura, o.parametro);
        return;
    case Accion::ProgramaExterno:
        // The awards program, the one started this way, comes up maximised.
        if (!lanzador_.arranca(o.programa, {}, dde::FormaVentana{dde::EstadoVentana::Maximizada, true}))
            ui::mensaje(QStringLiteral("No se ha podido ejecutar %1.\nCompruebe que está instalado en la carpeta del "
                                       "programa (%2).")
                            .arg(o.programa, sesion_.carpetaPrograma),
                        QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    case Accion::ProgramaYTermina:
        arrancaYTermina(o.programa);
        return;
    default:
        return;
    }
}

void FKz40Rxx::aceptarDiseno()
{
    const OpcionDiseno &d = opcionesDiseno()[diseno_];
    if (disenos_[diseno_]->isEnabled() && estacionUsable())
        abreModulo(d.modulo, d.apertura, QString());
    panelDiseno_->hide();
    if (!terminado_)
        for (QGroupBox *m : marcos_)
            m->show();
}

void FKz40Rxx::abreModulo(const QString &nombre, Apertura apertura, const QString &parametro)
{
    QWidget *w = modulos_.abre(nombre, PeticionModulo{sesion_, this, parametro});
    if (!w) {
        // A window that refused to open has told why.
        if (!modulos_.tiene(nombre))
            ui::mensaje(QStringLiteral("Esta opción aún no está disponible."), QString(), ui::Icono::Informacion,
                        ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    switch (apertura) {
    case Apertura::OcultaYCarga:
        w->setAttribute(Qt::WA_DeleteOnClose);
        connect(w, &QObject::destroyed, this, &FKz40Rxx::vuelveDeModulo);
        enModulo_ = true;
        hide();
        if (!w->isVisible())
            w->show();
        // The menu that had the keyboard is gone: the window opened takes it at once.
        w->raise();
        w->activateWindow();
        return;
    case Apertura::ModalSobreMenu:
        ejecutaModal(w);
        vuelveDeModulo();
        return;
    case Apertura::OcultaModalMuestra:
        hide();
        ejecutaModal(w);
        vuelveDeModulo();
        return;
    }
}

void FKz40Rxx::vuelveDeModulo()
{
    enModulo_ = false;
    if (terminado_)
        return;
    show();
    raise();
    activateWindow();
    activacion_->vuelve();
}

void FKz40Rxx::arrancaYTermina(const QString &programa)
{
    if (!lanzador_.arranca(programa)) {
        ui::mensaje(QStringLiteral("No se ha podido ejecutar %1.\nCompruebe que está instalado en la carpeta del programa "
                                   "(%2). Kz40 sigue abierto.")
                        .arg(programa, sesion_.carpetaPrograma),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    termina();
}

void FKz40Rxx::salir()
{
    for (const AvisoShell &a : ciclo_.secuenciaSalida())
        muestraAviso(a);
    termina();
}

void FKz40Rxx::termina()
{
    terminado_ = true;
    sesion_.PermitirSalida = true;
    close();
    emit terminar();
}

// ------------------------------------------------------------------ events

void FKz40Rxx::closeEvent(QCloseEvent *e)
{
    if (sesion_.PermitirSalida)
        e->accept();
    else
        e->ignore();
}

void FKz40Rxx::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !menuMostrado_ && !enModulo_) {
        iniciarClick();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool FKz40Rxx::eventFilter(QObject *o, QEvent *e)
{
    const QVariant grupo = o->property("grupo");
    if (grupo.isValid()) {
        const GrupoMenu g = GrupoMenu(grupo.toInt());
        const int i = o->property("indice").toInt();
        switch (e->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (g == GrupoMenu::Importaciones) {
                resaltaOpcion(g, i);
                informaOpcion(g, i);
            } else {
                informaOpcion(g, i);
                resaltaOpcion(g, i);
            }
            // A caption does not take mouse moves: left alone the move would
            // travel up to the frame, whose handler takes the highlight away.
            return e->type() == QEvent::MouseMove;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton &&
                static_cast<QWidget *>(o)->rect().contains(static_cast<QMouseEvent *>(e)->position().toPoint()))
                procesaMenu(g, i);
            return true;
        default:
            break;
        }
        return false;
    }
    if (o == image2_ && e->type() == QEvent::MouseButtonRelease) {
        sesion_.TrazaCat = true;
        return true;
    }
    if ((o == saludo_ || o == label28_ || o == marcos_[0] || o == marcos_[1] || o == marcos_[2]) &&
        (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove))
        quitaResaltado();
    return QWidget::eventFilter(o, e);
}

} // namespace shell
