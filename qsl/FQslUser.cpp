#include "qsl/FQslUser.h"

#include "qsl/AreaImpresion.h"
#include "qsl/SalidasQsl.h"
#include "qsl/VistaTarjeta.h"

#include "labelstore/ComposicionQsl.h"
#include "labelstore/Medidas.h"
#include "platform/db/Database.h"
#include "platform/print/ImpresoraSistema.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/SalidaCaja.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"
#include "callsigns/ConversionTextos.h"
#include "shell/Sesion.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace qsl {

namespace {

const QColor kAmarillo(255, 255, 0), kBlanco(255, 255, 255);

void fondo(QLineEdit *e, const QColor &c)
{
    e->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(c.name()));
}

QString dosDecimales(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

FQslUser::FQslUser(shell::Sesion &sesion, ServiciosFQslUser servicios, QWidget *parent)
    : QWidget(parent, Qt::Window), sesion_(sesion), servicios_(std::move(servicios)),
      libro_(std::make_unique<db::Database>(db::Database::open(sesion.rutas.RutaLibro)))
{
    setObjectName(QStringLiteral("FQslUser"));
    setWindowTitle(QStringLiteral("Formatizar QSL de usuario"));
    etiquetas::CargaQslEstacionBase(*libro_, paginas_, sesion_.rutas.datos);
    paginas_.impQsl.rotulo(QStringLiteral("Locator")).texto = sesion_.estacion.LocatorEstacionBase;
    paginas_.impQsl.rotulo(QStringLiteral("EstacionBase")).texto = sesion_.estacion.IndicativoEstacionBase;

    auto *todo = new QGridLayout(this);
    auto *panel = new QGroupBox(QStringLiteral("POSIBLES DATOS A INCLUIR EN LA QSL"), this);
    panel->setObjectName(QStringLiteral("PanelQslUser"));
    auto *rejilla = new QGridLayout(panel);
    rejilla->setVerticalSpacing(1);
    rejilla->addWidget(new QLabel(QStringLiteral("POSICION ."), panel), 0, 1, 1, 2, Qt::AlignHCenter);
    rejilla->addWidget(new QLabel(QStringLiteral("IMPRESION"), panel), 0, 3, 1, 4, Qt::AlignHCenter);
    const char *cabeceras[kColumnas] = {"DATO", "COL..", "FILA", "COLOR", "", "FONT", "IMPRIMIR"};
    for (int c = 0; c < kColumnas; ++c)
        rejilla->addWidget(new QLabel(QString::fromLatin1(cabeceras[c]), panel), 1, c, Qt::AlignHCenter);
    const int largo[kColumnas] = {20, 5, 5, 2, 0, 4, 2};
    const auto filas = libro_->rows(QStringLiteral("SELECT rowid FROM QslUser ORDER BY rowid"));
    for (const QVariantList &f : filas) {
        filas_.push_back(f.at(0).toLongLong());
        std::array<QLineEdit *, kColumnas> linea{};
        for (int c = 0; c < kColumnas; ++c) {
            auto *e = new QLineEdit(panel);
            e->setFocusPolicy(c == Dato || c == VerColor ? Qt::NoFocus : Qt::ClickFocus);
            e->setProperty("largo", largo[c]);
            e->setFixedWidth(c == Dato ? 130 : 60);
            e->setReadOnly(true);
            e->installEventFilter(this);
            rejilla->addWidget(e, int(lineas_.size()) + 2, c);
            linea[c] = e;
        }
        lineas_.push_back(linea);
    }
    rejilla->setRowStretch(int(lineas_.size()) + 2, 1);
    auto *desplaza = new QScrollArea(this);
    desplaza->setMinimumWidth(560);
    desplaza->setWidget(panel);
    desplaza->setWidgetResizable(true);
    todo->addWidget(desplaza, 0, 0, 3, 1);

    auto *dimensiones = new QGroupBox(QStringLiteral("DIMENSIONES DE LA QSL"), this);
    dimensiones->setObjectName(QStringLiteral("PanelDimensiones"));
    auto *d = new QGridLayout(dimensiones);
    alto_ = new QLineEdit(dimensiones);
    ancho_ = new QLineEdit(dimensiones);
    for (QLineEdit *e : {alto_, ancho_}) {
        e->setProperty("largo", 5);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        e->installEventFilter(this);
    }
    d->addWidget(new QLabel(QStringLiteral("CM. ALTO"), dimensiones), 0, 0);
    d->addWidget(alto_, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("CM. ANCHO"), dimensiones), 1, 0);
    d->addWidget(ancho_, 1, 1);
    d->addWidget(new QLabel(QStringLiteral("Tarjeta A6 = 10,5 x 14,85 cm."), dimensiones), 2, 0, 1, 2);
    todo->addWidget(dimensiones, 0, 1);

    auto *ayuda = new QGroupBox(this);
    ayuda->setObjectName(QStringLiteral("PanelAyuda"));
    auto *a = new QGridLayout(ayuda);
    const char *pares[][2] = {{"COL..    =", " Distancia en cm. al borde LATERAL IZQUIERDO"},
                              {" FILA     =", " Distancia en cm. al borde LATERAL SUPERIOR"},
                              {"FONT   =", " Tamaño de las letras ( 6  a  60 )"},
                              {"COLOR =", " Color de las letras  ( de 0 a 15 )"}};
    for (int i = 0; i < 4; ++i) {
        a->addWidget(new QLabel(QString::fromUtf8(pares[i][0]), ayuda), i, 0);
        a->addWidget(new QLabel(QString::fromUtf8(pares[i][1]), ayuda), i, 1);
    }
    a->addWidget(new QLabel(QStringLiteral(" MEDIDAS  al centro de la   correspondiente casilla"), ayuda), 4, 0, 1, 2);
    todo->addWidget(ayuda, 1, 1);

    auto *colores = new QGroupBox(QStringLiteral("TABLA DE COLORES"), this);
    colores->setObjectName(QStringLiteral("Frame3D1"));
    auto *cg = new QGridLayout(colores);
    for (int n = 0; n < 16; ++n) {
        auto *muestra = new QLabel(colores);
        muestra->setFixedSize(28, 14);
        muestra->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;")
                                   .arg(etiquetas::colorPaleta(n).name()));
        cg->addWidget(new QLabel(QStringLiteral("%1 = ").arg(n), colores), n % 8, (n / 8) * 2);
        cg->addWidget(muestra, n % 8, (n / 8) * 2 + 1);
    }
    todo->addWidget(colores, 2, 1);

    auto *controles = new QHBoxLayout;
    const char *nombres[][2] = {{"Modificar", "&MODIFICAR"},   {"Visualizar", "&VISUALIZAR"},
                                {"PruebaImprimir", "&PRUEBA IMPRESION"}, {"Aceptar", "&ACEPTAR"},
                                {"Cancelar", "&CANCELAR"},     {"Salir", "SALIR"}};
    for (const auto &n : nombres) {
        auto *b = new QPushButton(QString::fromLatin1(n[1]), this);
        b->setObjectName(QString::fromLatin1(n[0]));
        b->setAutoDefault(false);
        controles->addWidget(b);
        botones_.push_back(b);
    }
    todo->addLayout(controles, 3, 0, 1, 2);
    connect(boton(QStringLiteral("Modificar")), &QPushButton::clicked, this, &FQslUser::modificarClic);
    connect(boton(QStringLiteral("Aceptar")), &QPushButton::clicked, this, &FQslUser::aceptarClic);
    connect(boton(QStringLiteral("Cancelar")), &QPushButton::clicked, this, &FQslUser::cancelarClic);
    connect(boton(QStringLiteral("Visualizar")), &QPushButton::clicked, this, &FQslUser::visualizarClic);
    connect(boton(QStringLiteral("PruebaImprimir")), &QPushButton::clicked, this, &FQslUser::pruebaImprimirClic);
    connect(boton(QStringLiteral("Salir")), &QPushButton::clicked, this, &QWidget::close);
    // Closed from its frame, it leaves as SALIR does, and only where SALIR is offered.
    ui::cierraComo(this, boton(QStringLiteral("Salir")));

    CargaValoresQslUser();
    BloqueaCasillasQslUser(1);
    ActivaBotonesQslUser(true);
    // Each activation in the view state (the first showing, the return from
    // the preview) leaves the keyboard on MODIFICAR.
    activacion_ = new ui::Activacion(this);
    connect(activacion_, &ui::Activacion::activacion, this, [this] {
        if (QPushButton *m = boton(QStringLiteral("Modificar")); m->isEnabled())
            m->setFocus();
    });
    ui::quitaTabStops(this);   // Enter moves between cells; Tab reaches no control
    resize(980, 640);
}

FQslUser::~FQslUser() = default;

QPushButton *FQslUser::boton(const QString &nombre) const
{
    for (QPushButton *b : botones_)
        if (b->objectName() == nombre)
            return b;
    return nullptr;
}

void FQslUser::pintaMuestra(QLineEdit *muestra, int color)
{
    fondo(muestra, etiquetas::colorPaleta(color));
}

void FQslUser::CargaValoresQslUser()
{
    const auto filas =
        libro_->rows(QStringLiteral("SELECT Campo, Col, Fila, Color, Font, Imprimir FROM QslUser ORDER BY rowid"));
    for (int i = 0; i < int(filas.size()) && i < lineas(); ++i) {
        const QVariantList &f = filas[i];
        auto num = [&f](int c) { return double(callsigns::ConvierteTextoANumero(f.at(c).toString())); };
        celda(i, Dato)->setText(f.at(0).toString());
        celda(i, Col)->setText(dosDecimales(num(1) / 567.0));
        celda(i, Fila)->setText(dosDecimales(num(2) / 567.0));
        celda(i, Color)->setText(f.at(3).toString());
        pintaMuestra(celda(i, VerColor), f.at(3).toInt());
        celda(i, TextFont)->setText(dosDecimales(num(4)));
        celda(i, Imprimir)->setText(f.at(5).toString());
    }
    const auto control = libro_->rows(QStringLiteral("SELECT AltoQsl, AnchoQsl FROM Control"));
    if (!control.empty()) {
        alto_->setText(dosDecimales(callsigns::ConvierteTextoANumero(control[0][0].toString()) / 567.0));
        ancho_->setText(dosDecimales(callsigns::ConvierteTextoANumero(control[0][1].toString()) / 567.0));
    }
}

void FQslUser::ActivaBotonesQslUser(bool ver)
{
    for (const char *n : {"Modificar", "Visualizar", "PruebaImprimir", "Salir"})
        boton(QLatin1String(n))->setEnabled(ver);
    for (const char *n : {"Aceptar", "Cancelar"})
        boton(QLatin1String(n))->setEnabled(!ver);
}

void FQslUser::BloqueaCasillasQslUser(int bloquea)
{
    for (auto &l : lineas_)
        for (Columna c : {Col, Fila, Color, TextFont, Imprimir})
            l[c]->setReadOnly(bloquea == 1);
    alto_->setReadOnly(bloquea == 1);
    ancho_->setReadOnly(bloquea == 1);
}

void FQslUser::modificarClic()
{
    ActivaBotonesQslUser(false);
    BloqueaCasillasQslUser(0);
    if (lineas() > 0)
        celda(0, Col)->setFocus();
}

std::optional<CeldaQslUser> FQslUser::tipo(QLineEdit *c) const
{
    if (c == alto_)
        return CeldaQslUser::Alto;
    if (c == ancho_)
        return CeldaQslUser::Ancho;
    for (const auto &l : lineas_) {
        if (c == l[Col])
            return CeldaQslUser::Col;
        if (c == l[Fila])
            return CeldaQslUser::Fila;
        if (c == l[Color])
            return CeldaQslUser::Color;
        if (c == l[TextFont])
            return CeldaQslUser::Font;
        if (c == l[Imprimir])
            return CeldaQslUser::Imprimir;
    }
    return std::nullopt;
}

QLineEdit *FQslUser::siguiente(QLineEdit *c) const
{
    if (c == alto_)
        return ancho_;
    if (c == ancho_)
        return alto_;
    for (int i = 0; i < lineas(); ++i) {
        const auto &l = lineas_[i];
        if (c == l[Col])
            return l[Fila];
        if (c == l[Fila])
            return l[Color];
        if (c == l[Color])
            return l[TextFont];
        if (c == l[TextFont])
            return l[Imprimir];
        if (c == l[Imprimir])
            return lineas_[(i + 1) % lineas()][Col];
    }
    return nullptr;
}

bool FQslUser::dejaCelda(QLineEdit *c)
{
    const auto t = tipo(c);
    if (!t || c->isReadOnly())
        return true;
    const ResultadoCelda r = verificaCelda(*t, c->text(), alto_->text(), ancho_->text());
    c->setText(r.texto);
    if (!r.ok) {
        ui::pitido();
        if (!r.mensaje.isEmpty())
            ui::mensaje(r.mensaje, r.titulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        ui::vuelveACajaRechazada(c);
        return false;
    }
    fondo(c, kBlanco);
    if (*t == CeldaQslUser::Color)
        for (const auto &l : lineas_)
            if (l[Color] == c)
                pintaMuestra(l[VerColor], r.texto.toInt());
    return true;
}

void FQslUser::aceptarClic()
{
    // The cell being typed is checked as leaving it would be: nothing its check refuses is stored.
    if (auto *c = qobject_cast<QLineEdit *>(QApplication::focusWidget()); c && !dejaCelda(c))
        return;
    std::vector<std::pair<QString, QString>> posiciones;
    for (const auto &l : lineas_)
        posiciones.emplace_back(l[Col]->text(), l[Fila]->text());
    const FallaPosicion f = VerificaPosicionesQslUser(posiciones, alto_->text(), ancho_->text());
    if (f.linea >= 0) {
        ui::mensaje(f.mensaje, f.titulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        celda(f.linea, Col)->setFocus();
        return;
    }
    // Every row and the card size in one transaction.
    try {
        libro_->beginTrans();
        for (int i = 0; i < lineas(); ++i) {
            auto num = [&](Columna c) { return double(callsigns::ConvierteTextoANumero(celda(i, c)->text())); };
            libro_->execute(QStringLiteral("UPDATE QslUser SET Campo = ?, Col = ?, Fila = ?, Color = ?, Font = ?, "
                                           "Imprimir = ? WHERE rowid = ?"),
                            {celda(i, Dato)->text(), double(float(num(Col)) * 567.0f),
                             double(float(num(Fila)) * 567.0f), celda(i, Color)->text().toInt(), num(TextFont),
                             celda(i, Imprimir)->text(), filas_[i]});
        }
        libro_->execute(QStringLiteral("UPDATE Control SET AltoQsl = ?, AnchoQsl = ?"),
                        {double(callsigns::ConvierteTextoANumero(alto_->text()) * 567.0f),
                         double(callsigns::ConvierteTextoANumero(ancho_->text()) * 567.0f)});
        libro_->commitTrans();
    } catch (const db::Error &e) {
        if (libro_->inTransaction())
            libro_->rollback();
        ui::mensaje(QStringLiteral("No se ha podido guardar el diseño de la QSL; se conserva el anterior.\n\n") +
                        e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    ActivaBotonesQslUser(true);
    BloqueaCasillasQslUser(1);
    boton(QStringLiteral("Modificar"))->setFocus();
}

void FQslUser::cancelarClic()
{
    CargaValoresQslUser();
    ActivaBotonesQslUser(true);
    BloqueaCasillasQslUser(1);
    boton(QStringLiteral("Modificar"))->setFocus();
}

etiquetas::PaginaQsl FQslUser::paginaCompuesta()
{
    double alto = paginas_.impQsl.alto, ancho = paginas_.impQsl.ancho;
    etiquetas::leeTamanoQsl(*libro_, alto, ancho);
    etiquetas::ComponeQslPantalla(paginas_.impQsl, alto, ancho, etiquetas::leeQslUser(*libro_));
    return paginas_.impQsl;
}

void FQslUser::visualizarClic()
{
    ui::mensaje(QStringLiteral("Para finalizar la visualización haga DOBLE CLICK sobre la QSL"),
                QStringLiteral("INFORMACION"), ui::Icono::Informacion, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                this);
    const etiquetas::PaginaQsl p = paginaCompuesta();
    if (servicios_.muestraVista) {
        servicios_.muestraVista(p, this);
    } else {
        VistaTarjeta vista(p, this);
        vista.exec();
    }
    activacion_->vuelve();
}

void FQslUser::pruebaImprimirClic()
{
    const etiquetas::PaginaQsl p = paginaCompuesta();
    auto impresora = servicios_.impresora ? servicios_.impresora() : std::make_unique<impresion::ImpresoraSistema>();
    QString error;
    if (!imprimePagina(p, *impresora, error))
        ui::mensaje(error, QStringLiteral("QSL"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                    this);
}

bool FQslUser::eventFilter(QObject *o, QEvent *e)
{
    auto *c = qobject_cast<QLineEdit *>(o);
    if (c && tipo(c)) {
        if (e->type() == QEvent::FocusIn && !c->isReadOnly())
            fondo(c, kAmarillo);
        else if (e->type() == QEvent::FocusOut && !c->isReadOnly() && ui::salidaDeCaja(e))
            dejaCelda(c);
        else if (e->type() == QEvent::FocusOut && !c->isReadOnly() && !ui::soloCambioDeVentana(e))
            fondo(c, kBlanco);   // passed through on the way back to a refused cell
        else if (e->type() == QEvent::KeyPress && !c->isReadOnly()) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (dejaCelda(c))
                    if (QLineEdit *s = siguiente(c))
                        s->setFocus();
                return true;
            }
            const QString t = k->text();
            // What the operator types is limited; the stored values show in full.
            const int largo = c->property("largo").toInt();
            if (!t.isEmpty() && t.at(0).isPrint() && largo > 0 && !c->hasSelectedText() && c->text().size() >= largo)
                return true;
            if (!t.isEmpty() && t.toUpper() != t) {
                c->insert(t.toUpper());
                return true;
            }
        } else if (e->type() == QEvent::InputMethod && !c->isReadOnly()) {
            // A letter composed by the input method (a dead key and a vowel) is upper-cased too.
            if (const auto up = ui::mayusculas(*static_cast<QInputMethodEvent *>(e))) {
                QCoreApplication::sendEvent(c, up.get());
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonDblClick && !c->isReadOnly() && tipo(c) == CeldaQslUser::Imprimir) {
            c->setText(c->text() == QLatin1String("SI") ? QStringLiteral("NO") : QStringLiteral("SI"));
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qsl
