#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <deque>

namespace ui {

namespace {
Respondedor &respondedor()
{
    static Respondedor r;
    return r;
}
std::vector<Aviso> &avisos()
{
    static std::vector<Aviso> v;
    return v;
}
std::deque<Respuesta> &enOrden()
{
    static std::deque<Respuesta> q;
    return q;
}
int &cuentaPitidos()
{
    static int n = 0;
    return n;
}

QMessageBox::Icon iconoQt(Icono i)
{
    switch (i) {
    case Icono::Ninguno: return QMessageBox::NoIcon;
    case Icono::Informacion: return QMessageBox::Information;
    case Icono::Advertencia: return QMessageBox::Warning;
    case Icono::Error: return QMessageBox::Critical;
    case Icono::Pregunta: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

Respuesta muestraCaja(const Aviso &a, QWidget *padre)
{
    QMessageBox box(iconoQt(a.icono), a.titulo, a.texto, QMessageBox::NoButton, padre);
    struct Boton { Respuesta r; QString texto; QMessageBox::ButtonRole rol; };
    std::vector<Boton> botones;
    switch (a.botones) {
    case Botones::Aceptar: botones = {{Respuesta::Aceptar, QStringLiteral("Aceptar"), QMessageBox::AcceptRole}}; break;
    case Botones::AceptarCancelar:
        botones = {{Respuesta::Aceptar, QStringLiteral("Aceptar"), QMessageBox::AcceptRole},
                   {Respuesta::Cancelar, QStringLiteral("Cancelar"), QMessageBox::RejectRole}};
        break;
    case Botones::SiNo:
        botones = {{Respuesta::Si, QStringLiteral("Sí"), QMessageBox::YesRole},
                   {Respuesta::No, QStringLiteral("No"), QMessageBox::NoRole}};
        break;
    case Botones::SiNoCancelar:
        botones = {{Respuesta::Si, QStringLiteral("Sí"), QMessageBox::YesRole},
                   {Respuesta::No, QStringLiteral("No"), QMessageBox::NoRole},
                   {Respuesta::Cancelar, QStringLiteral("Cancelar"), QMessageBox::RejectRole}};
        break;
    }
    std::vector<std::pair<QAbstractButton *, Respuesta>> mapa;
    for (const Boton &b : botones) {
        QPushButton *p = box.addButton(b.texto, b.rol);
        mapa.emplace_back(p, b.r);
        if (b.r == a.defecto)
            box.setDefaultButton(p);
        if (b.rol == QMessageBox::RejectRole || (a.botones == Botones::SiNo && b.r == Respuesta::No))
            box.setEscapeButton(p);
    }
    box.exec();
    for (const auto &[boton, r] : mapa)
        if (box.clickedButton() == boton)
            return r;
    return a.botones == Botones::Aceptar ? Respuesta::Aceptar
                                         : (a.botones == Botones::SiNo ? Respuesta::No : Respuesta::Cancelar);
}
} // namespace

Respuesta mensaje(const Aviso &aviso, QWidget *padre)
{
    avisos().push_back(aviso);
    if (!enOrden().empty()) {
        const Respuesta r = enOrden().front();
        enOrden().pop_front();
        return r;
    }
    if (respondedor())
        return respondedor()(aviso);
    return muestraCaja(aviso, padre ? padre : QApplication::activeWindow());
}

Respuesta mensaje(const QString &texto, const QString &titulo, Icono icono, Botones botones, Respuesta defecto,
                  QWidget *padre)
{
    return mensaje(Aviso{texto, titulo, icono, botones, defecto}, padre);
}

bool pregunta(const QString &texto, const QString &titulo, QWidget *padre)
{
    return mensaje(texto, titulo, Icono::Pregunta, Botones::SiNo, Respuesta::No, padre) == Respuesta::Si;
}

void pitido()
{
    ++cuentaPitidos();
    if (!respondedor())
        QApplication::beep();
}

void instalaRespondedor(Respondedor r) { respondedor() = std::move(r); }
const std::vector<Aviso> &avisosMostrados() { return avisos(); }
void borraAvisos()
{
    avisos().clear();
    enOrden().clear();
}
int pitidos() { return cuentaPitidos(); }
void borraPitidos() { cuentaPitidos() = 0; }
void respondeEnOrden(std::vector<Respuesta> respuestas)
{
    enOrden().assign(respuestas.begin(), respuestas.end());
}

} // namespace ui
