#pragma once
// Scoring of the contest window's current entry line. The window copies its
// line boxes and country panel into a LineaPuntuacion, calls GestionarMult
// then GestionarPuntos, and copies the results back (the Multiplicador box
// turns light red after GestionarMult; the marks go to record slots 38 to 43
// for the save). Both read the contest's stored QSOs as they are at the call;
// a database failure (a list table missing, say) throws db::Error to the
// window, which tells the operator.

#include <QString>

namespace scoring {

struct EntornoPuntuacion;

struct LineaPuntuacion {
    // Boxes of the line.
    QString FechaQso;       // "dd-mm-yyyy"
    QString HoraQso;        // "hh:mm"
    QString Indicativo;
    QString Banda;
    QString Modo;
    QString RsEnviado;
    QString RsRecibido;
    QString LiteralEnviado;
    QString LiteralRecibido;
    QString QraLocatorEnviado;
    QString QraLocatorRecibido;
    QString PuntosEnviados;
    QString PuntosRecibidos;
    QString Multiplicador;
    QString Duplicado;
    // Country panel of the worked call.
    QString Prefijo;        // its Dxcc code
    QString Continente;
};

// The six multiplier marks in LibroGuardia order (ordinals 38 to 43).
struct MarcasMultiplicador {
    QString MultPais, MultPrefijo, MultZona, MultReferencia, MultNuevo, MultReserva;
    bool operator==(const MarcasMultiplicador &) const = default;
};

// Multiplier and marks of the line against the contest's stored QSOs. Writes
// LiteralRecibido, Multiplicador, PuntosRecibidos, RsRecibido, RsEnviado.
void GestionarMult(EntornoPuntuacion &e, LineaPuntuacion &linea, MarcasMultiplicador &marcas);

// Points of the line. Writes PuntosRecibidos and PuntosEnviados.
void GestionarPuntos(EntornoPuntuacion &e, LineaPuntuacion &linea);

// What the first line would pay otherwise, done when the contest window
// opens: the contest's stored QSOs read and, when the definition counts
// prefixes or districts, their calls resolved. A line scored later reads
// them again only if the log or the countries database has changed since.
void PreparaPuntuacion(EntornoPuntuacion &e);

// The received text as the multiplier engine sees it in a grid-square
// contest ("CQ-VHF*", "ARRL-VHF*": its first four characters). `guardado`
// receives what goes back to the line or the log: the square for "CQ-VHF*",
// the text as typed otherwise.
void PreparaLiteralCuadricula(const QString &concurso, QString &literal, QString &guardado);

} // namespace scoring
