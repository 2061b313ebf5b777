/*
 * Edits the session's entry list inside shell::Sesion through a reference, so SesionRuedas objects
 * over one Sesion share the same list. LineasSesion decides which entries exist: entrada checks it
 * before reading, and guarda and elimina resize the vector to it before changing anything.
 * compruebaLibro ties the list to one book path and empties it when the path changes.
 */
#include "nets/SesionRuedas.h"

#include "shell/Sesion.h"

#include <stdexcept>

namespace nets {

const QStringList &nombresColumnas()
{
    static const QStringList n = {
        QStringLiteral("NumeroQso"),  QStringLiteral("FechaQso"),          QStringLiteral("HoraQso"),
        QStringLiteral("Indicativo"), QStringLiteral("IndicativoPropio"),  QStringLiteral("Operador"),
        QStringLiteral("Provincia"),  QStringLiteral("QraLocatorRecibido"), QStringLiteral("RsEnviado"),
        QStringLiteral("RsRecibido"), QStringLiteral("EnvioQsl"),          QStringLiteral("Banda"),
        QStringLiteral("Modo")};
    return n;
}

int SesionRuedas::lineas() const
{
    return s_.LineasSesion;
}

QStringList SesionRuedas::entrada(int e) const
{
    // The last test covers a vector shorter than LineasSesion, whose absent entries read as empty
    // texts instead of making at() throw.
    if (e < 1 || e > s_.LineasSesion || e > int(s_.EntradasSesion.size()))
        return QStringList(kColumnas, QString());
    QStringList r = s_.EntradasSesion.at(size_t(e - 1));
    while (r.size() < kColumnas)
        r.append(QString());
    return r;
}

void SesionRuedas::guarda(int e, const QStringList &campos)
{
    if (e < 1 || e > kLimiteSesion || e > s_.LineasSesion + 1)
        throw std::out_of_range("entrada de la sesión fuera de rango");
    QStringList c = campos.mid(0, kColumnas);
    while (c.size() < kColumnas)
        c.append(QString());
    // With the vector cut or padded to the count, push_back lands on the right index: with 3
    // lines, entry 4 goes to index 3.
    s_.EntradasSesion.resize(size_t(s_.LineasSesion));
    if (e == s_.LineasSesion + 1) {
        s_.EntradasSesion.push_back(c);
        ++s_.LineasSesion;
    } else {
        s_.EntradasSesion[size_t(e - 1)] = c;
    }
}

void SesionRuedas::elimina(int e)
{
    if (e < 1 || e > s_.LineasSesion)
        return;
    s_.EntradasSesion.resize(size_t(s_.LineasSesion));
    s_.EntradasSesion.erase(s_.EntradasSesion.begin() + (e - 1));
    --s_.LineasSesion;
}

void SesionRuedas::vacia()
{
    s_.EntradasSesion.clear();
    s_.LineasSesion = 0;
}

bool SesionRuedas::compruebaLibro(const QString &rutaLibro)
{
    if (s_.LibroSesion == rutaLibro)
        return false;
    // Read before vacia() zeroes the count; a new path over an empty session returns false.
    const bool habia = s_.LineasSesion > 0;
    vacia();
    s_.LibroSesion = rutaLibro;
    return habia;
}

} // namespace nets
