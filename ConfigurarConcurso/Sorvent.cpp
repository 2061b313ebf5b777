#include "ConfigurarConcurso/Sorvent.h"

#include "ConfigurarConcurso/ArranqueFm.h"
#include "ConfigurarConcurso/VersionPrograma.h"
#include "contestdefs/Concurso.h"

#include "platform/print/ImpresoraSistema.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/Ventanas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace configurarconcurso {

namespace {

const QString kTitulo = QStringLiteral("Configuración automática de concursos");

QLabel *rotuloCategoria(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: blue;"));
    return l;
}

QLabel *norma(const QString &texto, int sangria, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    l->setIndent(sangria);
    return l;
}

} // namespace

Sorvent::Sorvent(QString datos, QString programaPrincipal, FabricaImpresora impresora, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      datos_(std::move(datos)), programa_(std::move(programaPrincipal)), fabricaImpresora_(std::move(impresora))
{
    setObjectName(QStringLiteral("Sorvent"));
    setWindowTitle(kTitulo);
    construye();
    activacion_ = new ui::Activacion(this);
    connect(activacion_, &ui::Activacion::activacion, this, [this](bool) { fija_->setFocus(); });
}

Sorvent::~Sorvent() = default;

void Sorvent::construye()
{
    auto *raiz = new QVBoxLayout(this);

    auto *arriba = new QHBoxLayout;
    concurso_ = new ui::CampoTexto(this);
    concurso_->setObjectName(QStringLiteral("Concurso"));
    concurso_->setEnabled(false);
    edicion_ = new ui::CampoTexto(this);
    edicion_->setObjectName(QStringLiteral("Edicion"));
    edicion_->setEnabled(false);
    arriba->addWidget(new QLabel(QStringLiteral("Concurso"), this));
    arriba->addWidget(concurso_);
    arriba->addSpacing(20);
    arriba->addWidget(new QLabel(QStringLiteral("Edición"), this));
    arriba->addWidget(edicion_);
    arriba->addStretch();
    raiz->addLayout(arriba);

    auto *importante = new QGroupBox(QStringLiteral("¡¡¡ IMPORTANTE !!!"), this);
    auto *aviso = new QLabel(QStringLiteral("Utilice la última versión de Kz40 que le haya facilitado su distribuidor.\n"
                                            "Antes de continuar, cierre Kz40 por completo."),
                             importante);
    aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    (new QVBoxLayout(importante))->addWidget(aviso);
    raiz->addWidget(importante);

    auto *ubicacion = new QGroupBox(QStringLiteral("Ubicación de la ESTACIÓN"), this);
    auto *lu = new QGridLayout(ubicacion);
    fija_ = new QRadioButton(QStringLiteral("Ubicación Fija"), ubicacion);
    fija_->setObjectName(QStringLiteral("EstacionFija"));
    fija_->setChecked(true);
    mismo_ = new QRadioButton(QStringLiteral("Transportable en mismo distrito"), ubicacion);
    mismo_->setObjectName(QStringLiteral("MismoDistrito"));
    distinto_ = new QRadioButton(QStringLiteral("Transportable en otro distrito"), ubicacion);
    distinto_->setObjectName(QStringLiteral("DistintoDistrito"));
    distrito_ = new ui::CampoTexto(ubicacion);
    distrito_->setObjectName(QStringLiteral("Distrito"));
    distrito_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMM")));
    lu->addWidget(fija_, 0, 0);
    lu->addWidget(mismo_, 1, 0);
    lu->addWidget(distinto_, 2, 0);
    lu->addWidget(distrito_, 2, 1);
    lu->addWidget(new QLabel(QStringLiteral("(EA1, EA2, EA3, etc...)"), ubicacion), 2, 2);
    lu->setColumnStretch(3, 1);
    raiz->addWidget(ubicacion);
    connect(fija_, &QRadioButton::clicked, this, [this] {
        if (fija_->isChecked())
            distrito_->clear();
    });
    connect(mismo_, &QRadioButton::clicked, this, [this] {
        if (mismo_->isChecked())
            distrito_->clear();
    });
    connect(distinto_, &QRadioButton::clicked, this, [this] {
        if (distinto_->isChecked())
            distrito_->setFocus();
    });

    auto *datosConcurso = new QGroupBox(QStringLiteral("Datos para el CONCURSO"), this);
    auto *ld = new QVBoxLayout(datosConcurso);
    auto *guia = new QLabel(QStringLiteral("La CATEGORIA se establece por defecto para el uso más común, puede "
                                           "cambiarla aquí o cuando vaya a obtener el fichero CABRILLO"),
                            datosConcurso);
    guia->setAlignment(Qt::AlignCenter);
    guia->setWordWrap(true);
    guia->setAutoFillBackground(true);
    guia->setStyleSheet(QStringLiteral("background-color: black; color: #00ff00; padding: 3px;"));
    ld->addWidget(guia);
    auto *rejilla = new QGridLayout;
    // Upper row four selectors, lower row five.
    const QStringList arriba4{QStringLiteral("Categoria"), QStringLiteral("CatOverlay"), QStringLiteral("CatBanda"),
                              QStringLiteral("CatPotencia")};
    const QStringList abajo5{QStringLiteral("CatModo"), QStringLiteral("CatAsistido"), QStringLiteral("CatEstacion"),
                             QStringLiteral("CatTx"), QStringLiteral("CatTime")};
    auto coloca = [&](const QStringList &fila, int f) {
        for (int i = 0; i < fila.size(); ++i) {
            for (const SelectorCabrillo &s : selectoresCabrillo()) {
                if (s.control != fila[i])
                    continue;
                auto *c = new QComboBox(datosConcurso);
                c->setObjectName(s.control);
                c->setEditable(false);
                selectores_[s.control] = c;
                rejilla->addWidget(rotuloCategoria(s.titulo, datosConcurso), f * 2, i);
                rejilla->addWidget(c, f * 2 + 1, i);
            }
        }
    };
    coloca(arriba4, 0);
    coloca(abajo5, 1);
    ld->addLayout(rejilla);
    auto *ll = new QHBoxLayout;
    locator_ = new ui::CampoTexto(datosConcurso);
    locator_->setObjectName(QStringLiteral("Locator"));
    locator_->setMaxLength(6);
    locator_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMM")));
    ll->addWidget(new QLabel(QStringLiteral("Mi LOCATOR es:"), datosConcurso));
    ll->addWidget(locator_);
    auto *rotuloMatricula = new QLabel(QStringLiteral("Mi MATRICULA es:"), datosConcurso);
    referencia_ = new ui::CampoTexto(datosConcurso);
    referencia_->setObjectName(QStringLiteral("Referencia"));
    referencia_->setMaxLength(5);
    ll->addWidget(rotuloMatricula);
    ll->addWidget(referencia_);
    rotuloMatricula->hide();
    referencia_->hide();
    ll->addStretch();
    ld->addLayout(ll);
    raiz->addWidget(datosConcurso);

    auto *normas = new QGroupBox(QStringLiteral("NORMAS para la introducción de contactos"), this);
    auto *ln = new QVBoxLayout(normas);
    ln->addWidget(norma(QStringLiteral("1.- El LOG se obtendrá y enviará en FORMATO CABRILLO"), 0, normas));
    ln->addWidget(norma(QStringLiteral("1.- La CATEGORÍA puede ser: "), 0, normas));
    ln->addWidget(norma(QStringLiteral("a.-  SINGLE-OP y Tipo Estación FIXED o PORTABLE"), 30, normas));
    ln->addWidget(norma(QStringLiteral("b.-  MULTI-OP y Tipo Estación PORTABLE "), 30, normas));
    raiz->addWidget(normas);

    auto *botones = new QHBoxLayout;
    aceptar_ = new QPushButton(QStringLiteral("Aceptar y CONFIGURAR"), this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    imprimir_ = new QPushButton(QStringLiteral("Imprimir NORMAS"), this);
    imprimir_->setObjectName(QStringLiteral("Imprimir"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar y SALIR"), this);
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    for (QPushButton *b : {aceptar_, imprimir_, cancelar_}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(aceptar_, &QPushButton::clicked, this, &Sorvent::aceptarPulsado);
    connect(imprimir_, &QPushButton::clicked, this, &Sorvent::imprimirPulsado);
    connect(cancelar_, &QPushButton::clicked, this, &Sorvent::termina);
    // Closed only through "Cancelar y SALIR": a close from its frame leaves so
    // while nothing typed would go with it (before the store) or nothing is
    // left to store.
    new ui::ReglaCierre(this, [this] {
        return ui::salidaPor(cancelar_, aceptar_->isEnabled() ? ui::Salida::Descarta : ui::Salida::Directa);
    });
}

QComboBox *Sorvent::selector(const QString &control) const
{
    const auto i = selectores_.find(control);
    return i == selectores_.end() ? nullptr : i->second;
}

bool Sorvent::carga()
{
    const int anio = ui::reloj().ahoraLocal().date().year();
    ArranqueFm a = preparaArranque(datos_, programa_, anio);
    versionCabrillo_ = a.versionCabrillo;
    if (a.fin != ArranqueFm::Fin::Listo) {
        ui::mensaje(a.mensaje, kTitulo,
                    a.fin == ArranqueFm::Fin::SinEstacion ? ui::Icono::Informacion : ui::Icono::Error,
                    ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        termina();
        return false;
    }
    almacen_ = std::make_unique<AlmacenFm>(std::move(*a.concursos));
    campos_ = a.campos;
    resumen_ = a.resumen;

    // CreaCategoriasCabrillo30, then the pending row's values (LeeCamposCabrillo30).
    for (const SelectorCabrillo &s : selectoresCabrillo()) {
        QComboBox *c = selector(s.control);
        c->clear();
        c->addItems(s.entradas);
        c->setCurrentIndex(s.elegida);
    }
    leeCamposCabrillo30();

    // A district no wider than the field that stores it.
    if (const int n = almacen_->tamanoCampo(contestdefs::pPrefijoPortable); n > 0)
        distrito_->setMaxLength(n);
    concurso_->setText(campos_[contestdefs::pConcurso]);
    edicion_->setText(campos_[contestdefs::pEdicion]);
    locator_->setText(a.estacion.Locator.left(6));
    referencia_->clear();
    ui::ajustaAPantalla(this);
    ui::fijaBorde(this);   // no maximise button
    return true;
}

void Sorvent::leeCamposCabrillo30()
{
    for (const QString &control : ordenCategorias()) {
        QComboBox *c = selector(control);
        for (const SelectorCabrillo &s : selectoresCabrillo()) {
            if (s.control != control || !resumen_.tiene(s.campo))
                continue;   // a field with no value (Cabrillo 2.0) leaves the fill's choice
            const int i = c->findText(resumen_.valor(s.campo).toString());
            if (i >= 0)
                c->setCurrentIndex(i);
        }
    }
}

void Sorvent::insertaCamposCabrillo30()
{
    for (const QString &control : ordenCategorias())
        for (const SelectorCabrillo &s : selectoresCabrillo())
            if (s.control == control)
                resumen_.fija(s.campo, selector(control)->currentText());
}

DatosVentana Sorvent::datosVentana() const
{
    DatosVentana d;
    d.ubicacion = mismo_->isChecked()      ? Ubicacion::MismoDistrito
                  : distinto_->isChecked() ? Ubicacion::DistintoDistrito
                                           : Ubicacion::Fija;
    d.distrito = distrito_->text();
    d.locator = locator_->text();
    d.referencia = referencia_->text();
    d.categoria = selector(QStringLiteral("Categoria"))->currentText();
    return d;
}

void Sorvent::aceptarPulsado()
{
    if (!almacen_)
        return;
    if (distinto_->isChecked() && distrito_->text().isEmpty()) {
        ui::mensaje(QStringLiteral("Falta el distrito desde donde se sale)"), kTitulo, ui::Icono::Informacion,
                    ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        distrito_->setFocus();
        return;
    }
    if (locator_->text().isEmpty()) {
        ui::mensaje(QStringLiteral("Falta el LOCATOR desde donde se sale)"), kTitulo, ui::Icono::Informacion,
                    ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        locator_->setFocus();
        return;
    }
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    try {
        const std::optional<qint64> anterior = almacen_->buscaAnterior(concurso_->text(), edicion_->text());
        if (anterior) {
            const auto r = ui::mensaje(QStringLiteral(" Ya hay configurado un concurso con el mismo nombre e edición "
                                                      "¿Quiere sustituirlo por esta nueva configuración?"),
                                       kTitulo, ui::Icono::Pregunta, ui::Botones::SiNo, ui::Respuesta::Si, this);
            if (r != ui::Respuesta::Si) {
                termina();
                return;
            }
            campos_[contestdefs::pNumeroOrden] = QString::number(*anterior);
            const auto r2 = ui::mensaje(QStringLiteral("De verdad quiere RE-CONFIGURAR este CONCURSO"),
                                        QStringLiteral("VERIFICAR BORRADO DE QSO"), ui::Icono::Error,
                                        ui::Botones::SiNo, ui::Respuesta::No, this);
            if (r2 != ui::Respuesta::Si) {
                aceptar_->setEnabled(true);
                cancelar_->setEnabled(true);
                return;
            }
        }
        if (resumen_.valor(QStringLiteral("Concurso")).toString() == QLatin1String("CABRILLO 3.0")
            && versionCabrillo_ == QLatin1String("2.0")) {
            ui::mensaje(QStringLiteral("Lo siento\r\n\r\nPara este concurso se requiere la REVISIÓN %1 ó superior")
                            .arg(textoVersion(kPrimeraVersionCabrillo30)),
                        QStringLiteral("REVISAR VERSIÓN DE KZ40"), ui::Icono::Error, ui::Botones::Aceptar,
                        ui::Respuesta::Aceptar, this);
            cancelar_->setEnabled(true);
            return;
        }
        if (resumen_.valor(QStringLiteral("Concurso")).toString() == QLatin1String("CABRILLO 3.0"))
            insertaCamposCabrillo30();
        const qint64 numero =
            almacen_->graba(campos_, datosVentana(), resumen_, anterior, concurso_->text(), edicion_->text());
        campos_[contestdefs::pNumeroOrden] = QString::number(numero);
        completaDesdeVentana(campos_, datosVentana());
    } catch (const db::Error &e) {
        // Nothing was stored: the store is one transaction.
        ui::mensaje(e.message(), kTitulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        termina();
        return;
    }
    ui::mensaje(QStringLiteral("El concurso ha sido configurado"), kTitulo, ui::Icono::Informacion,
                ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    cancelar_->setEnabled(true);
}

void Sorvent::imprimirPulsado()
{
    std::unique_ptr<impresion::Impresora> impresora =
        fabricaImpresora_ ? fabricaImpresora_() : std::make_unique<impresion::ImpresoraSistema>();
    if (!impresora || !impresora->comienza()) {
        ui::mensaje(QStringLiteral("No hay ninguna impresora predeterminada disponible: no se pueden imprimir las "
                                   "normas."),
                    kTitulo, ui::Icono::Advertencia, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    // The window as it shows, at its size on the screen, from the printable corner.
    const QPixmap imagen = grab();
    const double twipsX = 1440.0 / logicalDpiX(), twipsY = 1440.0 / logicalDpiY();
    impresora->pintor().drawPixmap(QRectF(0, 0, imagen.width() / imagen.devicePixelRatio() * twipsX,
                                          imagen.height() / imagen.devicePixelRatio() * twipsY),
                                   imagen, QRectF(imagen.rect()));
    if (!impresora->termina())
        ui::mensaje(QStringLiteral("La impresora no pudo terminar el trabajo."), kTitulo, ui::Icono::Advertencia,
                    ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
}

void Sorvent::termina()
{
    if (terminado_)
        return;
    terminado_ = true;
    almacen_.reset();   // the pending Cabrillo row is dropped with it
    hide();
    emit terminar();
}

void Sorvent::closeEvent(QCloseEvent *e)
{
    // Closed only through Cancelar (and the endings above).
    if (!terminado_)
        e->ignore();
    else
        e->accept();
}

} // namespace configurarconcurso
