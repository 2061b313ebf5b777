#include "geo/FAltaPais.h"

#include "callsigns/AltaPais.h"
#include "callsigns/ContextoPaises.h"
#include "geo/DialogosPaisesVentana.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Ventanas.h"
#include "platform/ui/ReglaCierre.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace geo {

using callsigns::CampoAltaPais;

FAltaPais::FAltaPais(callsigns::ContextoPaises &paises, callsigns::DatosAltaPais &datos, QWidget *parent)
    : ui::Dialogo(parent), paises_(paises), datos_(datos)
{
    setObjectName(QStringLiteral("FAltaPais"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui::sinTitulo(this);
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#FAltaPais { background: cyan; }"));

    auto *informacion = new QGroupBox(QStringLiteral("INFORMACION"), this);
    auto *li = new QVBoxLayout(informacion);
    li->addWidget(new QLabel(QStringLiteral(
        "     No se se ha podido determinar con exactitud el PAIS DXCC  al que pertenece la Estación."), informacion));
    li->addWidget(new QLabel(QStringLiteral(
        "     Si quiere dar de alta un NUEVO PAIS rellene el formulario y pulse ACEPTAR cuando finalize."), informacion));
    auto *aviso = new QLabel(QStringLiteral("     Pulse CANCELAR si NO QUIERE añadir un nuevo pais. En este caso se "
                                            "registrará la Estación y el QSO sin ser asignados a ningún Pais."),
                             informacion);
    aviso->setWordWrap(true);
    aviso->setStyleSheet(QStringLiteral("background: rgb(192, 255, 255);"));
    li->addWidget(aviso);

    auto *datosCaja = new QGroupBox(QStringLiteral("DATOS DEL NUEVO PAIS"), this);
    auto *ld = new QGridLayout(datosCaja);
    static const char *const rotulos[8] = {"PREFIJO", "NOM. PAIS", "DXCC", "CONTINENTE",
                                           "CQ (WAZ)", "ITU", "LATITUD", "LONGITUD"};
    static const char *const nombres[8] = {"Prefijo", "Pais", "Dxcc", "Continente", "Waz", "Itu", "Latitud", "Longitud"};
    QList<QWidget *> orden;
    for (int i = 0; i < 8; ++i) {
        auto *r = new QLabel(QString::fromUtf8(rotulos[i]), datosCaja);
        r->setFrameShape(QFrame::Box);
        auto *c = new ui::CampoTexto(datosCaja);
        c->setObjectName(QString::fromLatin1(nombres[i]));
        c->setMayusculas(true);
        connect(c, &ui::CampoTexto::focoPerdido, c, [c] { c->setText(c->text().trimmed()); });
        ld->addWidget(r, i, 0);
        ld->addWidget(c, i, 1);
        cajas_[i] = c;
        orden << c;
    }
    navegacion_ = new ui::NavegacionCampos(this);
    navegacion_->setCampos(orden);
    navegacion_->siguiente = [](int i) { return (i + 1) % 8; };   // Longitud back to Prefijo
    navegacion_->anterior = [](int i) { return (i + 7) % 8; };

    auto *operacion = new QGroupBox(QStringLiteral("OPERACION"), this);
    auto *lo = new QHBoxLayout(operacion);
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), operacion);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), operacion);
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    aceptar_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cancelar_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    aceptar_->setAutoDefault(false);
    cancelar_->setAutoDefault(false);
    lo->addWidget(aceptar_);
    lo->addWidget(cancelar_);
    connect(aceptar_, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(cancelar_, &QPushButton::clicked, this, [this] { cancelar(); });
    // Closed from outside (Alt+F4), it leaves as Cancelar does while nothing is typed.
    ui::cierraComo(this, cancelar_, ui::Salida::Descarta);

    auto *l = new QVBoxLayout(this);
    l->addWidget(informacion);
    l->addWidget(datosCaja);
    l->addWidget(operacion);
    ui::quitaTabStops(this);
}

void FAltaPais::showEvent(QShowEvent *e)
{
    ui::Dialogo::showEvent(e);
    if (!paises_.paisDadoDeAlta) {
        LimpiaCamposAltaPais();
    } else {
        const QString *valores[8] = {&datos_.prefijo, &datos_.pais,  &datos_.dxcc,    &datos_.continente,
                                     &datos_.waz,     &datos_.itu,   &datos_.latitud, &datos_.longitud};
        for (int i = 0; i < 8; ++i)
            cajas_[i]->setText(*valores[i]);
    }
    AjustaCamposAltaPais();
    cajas_[0]->setFocus(Qt::OtherFocusReason);
}

void FAltaPais::LimpiaCamposAltaPais()
{
    for (ui::CampoTexto *c : cajas_)
        c->clear();
}

void FAltaPais::AjustaCamposAltaPais()
{
    for (int i = 0; i < 8; ++i) {
        const int largo = callsigns::LargoCampoAltaPais(paises_, CampoAltaPais(i));
        if (largo > 0)
            cajas_[i]->setMaxLength(largo);
    }
}

callsigns::DatosAltaPais FAltaPais::leeCajas() const
{
    auto t = [this](CampoAltaPais c) { return cajas_[int(c)]->text().trimmed(); };
    return {t(CampoAltaPais::Prefijo), t(CampoAltaPais::Pais),  t(CampoAltaPais::Dxcc),    t(CampoAltaPais::Continente),
            t(CampoAltaPais::Waz),     t(CampoAltaPais::Itu),   t(CampoAltaPais::Latitud), t(CampoAltaPais::Longitud)};
}

void FAltaPais::keyPressEvent(QKeyEvent *e)
{
    const bool sinModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (e->key() == Qt::Key_F12 || e->key() == Qt::Key_Escape) {
        QPushButton *boton = e->key() == Qt::Key_F12 ? aceptar_ : cancelar_;
        if (sinModificador && boton->isEnabled()) {
            boton->setFocus(Qt::OtherFocusReason);
            if (e->key() == Qt::Key_F12)
                aceptar();
            else
                cancelar();
        }
        e->accept();
        return;
    }
    ui::Dialogo::keyPressEvent(e);
}

void FAltaPais::aceptar()
{
    const callsigns::DatosAltaPais d = leeCajas();
    const callsigns::ResultadoAltaPais r = callsigns::VerificaAltaPais(paises_, d);
    using Estado = callsigns::ResultadoAltaPais::Estado;
    if (r.estado == Estado::Rechazado) {
        ui::mensaje(r.texto, r.titulo, iconoDe(r.tipo), ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        cajas_[int(r.foco)]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (r.estado == Estado::Pregunta
        && ui::mensaje(r.texto, r.titulo, iconoDe(r.tipo), ui::Botones::SiNo, ui::Respuesta::Si, this)
               != ui::Respuesta::Si) {
        cajas_[int(r.foco)]->setFocus(Qt::OtherFocusReason);
        return;
    }
    datos_ = d;
    paises_.paisDadoDeAlta = true;
    accept();
}

void FAltaPais::cancelar()
{
    paises_.paisDadoDeAlta = false;
    reject();
}

} // namespace geo
