#include "geo/ConfirmaPais.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCaja.h"
#include "platform/ui/Ventanas.h"
#include "platform/ui/ReglaCierre.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

namespace geo {

namespace {

QLabel *rotulo(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(p);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

ui::CampoTexto *caja(const QString &nombre, int longitud, bool mayusculas, bool recorta, QWidget *padre)
{
    auto *c = new ui::CampoTexto(padre);
    c->setObjectName(nombre);
    c->setMaxLength(longitud);
    c->setMayusculas(mayusculas);
    if (recorta)
        QObject::connect(c, &ui::CampoTexto::focoPerdido, c, [c] {
            const QString t = c->text().trimmed();
            if (t != c->text())
                c->setText(t);
        });
    return c;
}

} // namespace

ConfirmaPais::ConfirmaPais(const DatosConfirmaPais &actuales, QWidget *parent) : ui::Dialogo(parent)
{
    setObjectName(QStringLiteral("ConfirmaPais"));
    // No caption and no control box; the border stays fixed.
    setWindowFlags(Qt::Dialog);
    ui::sinTitulo(this);
    // Aceptar, with the data it confirms, is its only way out.
    ui::sinCierre(this);
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(p);

    waz_ = caja(QStringLiteral("Waz"), 32, false, true, this);
    itu_ = caja(QStringLiteral("Itu"), 16, false, true, this);
    continente_ = caja(QStringLiteral("Continente"), 10, false, true, this);
    provincia_ = caja(QStringLiteral("Provincia"), 16, true, false, this);
    for (size_t i = 0; i < actuales.tamanos.size(); ++i)
        ui::LimitaACampo(std::array{waz_, itu_, continente_, provincia_}[i], actuales.tamanos[i]);
    waz_->setText(actuales.waz);
    itu_->setText(actuales.itu);
    continente_->setText(actuales.continente);
    provincia_->setText(actuales.provincia);

    auto *aviso = new QLabel(QStringLiteral("   Confirme estos datos o modifíquelos. Pulse ACEPTAR  para confirmar."),
                             this);
    aviso->setObjectName(QStringLiteral("Label5"));
    aviso->setAutoFillBackground(true);
    QPalette pa = aviso->palette();
    pa.setColor(QPalette::Window, QColor(192, 192, 192));
    aviso->setPalette(pa);
    aviso->setFrameShape(QFrame::Box);
    aviso->setWordWrap(true);

    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    aceptar_->setAutoDefault(false);
    aceptar_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(aceptar_, &QPushButton::clicked, this, &ConfirmaPais::aceptar);

    auto *g = new QGridLayout(this);
    const std::pair<const char *, ui::CampoTexto *> filas[] = {
        {"WAZ", waz_}, {"ITU", itu_}, {"CONTINENTE", continente_}, {"PROVINCIA", provincia_}};
    int f = 0;
    for (const auto &[texto, c] : filas) {
        g->addWidget(rotulo(QString::fromLatin1(texto), this), f, 0);
        g->addWidget(c, f, 1);
        ++f;
    }
    g->addWidget(aviso, f++, 0, 1, 2);
    g->addWidget(aceptar_, f, 1, Qt::AlignRight);
    setFixedSize(sizeHint());
    ui::quitaTabStops(this);
}

void ConfirmaPais::showEvent(QShowEvent *e)
{
    ui::Dialogo::showEvent(e);
    if (!e->spontaneous())
        waz_->setFocus();
}

void ConfirmaPais::aceptar()
{
    aceptar_->setFocus();
    for (ui::CampoTexto *c : {waz_, itu_, continente_}) {
        c->setText(c->text().trimmed());
        if (c->text().isEmpty()) {
            ui::mensaje(QStringLiteral("Este dato no se puede dejar sin contenido"), QString(), ui::Icono::Error,
                        ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
            c->setFocus();
            return;
        }
    }
    confirmados_ = {waz_->text(), itu_->text(), continente_->text(), provincia_->text()};
    accept();
}

DatosConfirmaPais confirmaPais(QWidget *padre, const DatosConfirmaPais &actuales)
{
    ConfirmaPais d(actuales, padre);
    d.exec();
    return d.confirmados();
}

} // namespace geo
