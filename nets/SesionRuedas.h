#pragma once
// The nets session: the QSOs logged in the nets window since the program
// started, entries 1 .. LineasSesion of 13 texts each (the grid line as it
// stood when the QSO was stored). It lives in shell::Sesion, so closing the
// window keeps the net; it is never written to disk and removing an entry
// removes nothing from the log book.

#include <QString>
#include <QStringList>

namespace shell { struct Sesion; }

namespace nets {

// The columns of an entry, in the grid's column names.
enum Columna {
    NumeroQso, FechaQso, HoraQso, Indicativo, IndicativoPropio, Operador, Provincia, QraLocatorRecibido,
    RsEnviado, RsRecibido, EnvioQsl, Banda, Modo, kColumnas
};
// "NumeroQso", "FechaQso" … in Columna order.
const QStringList &nombresColumnas();

constexpr int kLimiteSesion = 1000;
constexpr int kLineasPorPagina = 7;

class SesionRuedas {
public:
    explicit SesionRuedas(shell::Sesion &s) : s_(s) {}

    int lineas() const;
    bool llena() const { return lineas() >= kLimiteSesion; }
    // Entry `e` (1 .. 1000) as 13 texts; an entry past the last is 13 empty texts.
    QStringList entrada(int e) const;
    QString celda(int e, Columna c) const { return entrada(e).at(c); }
    // GuardaLineaSesion: writes entry `e` (1 .. LineasSesion + 1); writing
    // LineasSesion + 1 appends. Throws std::out_of_range past that or past 1000.
    void guarda(int e, const QStringList &campos);
    // Drops entry `e`; the later ones move up one place.
    void elimina(int e);
    void vacia();

    // The session's QSO numbers name QSOs of one log book: a window opened on
    // another book starts with an empty session. True when it was emptied.
    bool compruebaLibro(const QString &rutaLibro);

private:
    shell::Sesion &s_;
};

} // namespace nets
