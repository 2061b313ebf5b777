#include "scoring/LineaConcurso.h"
#include "scoring/EntornoPuntuacion.h"
#include "scoring/MotorMultiplicador.h"
#include "scoring/MotorPuntos.h"
#include "scoring/ReglasConcursos.h"
#include "scoring/RegistroPuntuacion.h"

#include "callsigns/Indicativo.h"

namespace scoring {

namespace {

// A text that reads as a number, blanks and sign allowed ("28 ", "-5").
bool pareceNumero(const QString &texto)
{
    bool ok = false;
    texto.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

void PreparaLiteralCuadricula(const QString &concurso, QString &literal, QString &guardado)
{
    if (EsConcurso(concurso, QStringLiteral("CQ-VHF*")))
        literal = literal.left(4);
    guardado = literal;
    if (EsConcurso(concurso, QStringLiteral("ARRL-VHF*")))
        literal = literal.left(4);
}

void GestionarMult(EntornoPuntuacion &e, LineaPuntuacion &l, MarcasMultiplicador &marcas)
{
    RegistroPuntuacion r;
    r.Banda = l.Banda;
    r.Modo = l.Modo;
    r.FechaQso = l.FechaQso;
    r.HoraQso = l.HoraQso;
    r.Indicativo = l.Indicativo;
    r.LiteralRecibido = l.LiteralRecibido;
    r.LiteralEnviado = l.LiteralEnviado;
    r.Multiplicador = l.Multiplicador;
    r.PuntosRecibidos = l.PuntosRecibidos;
    r.QraLocatorRecibido = l.QraLocatorRecibido;
    r.Duplicado = l.Duplicado;
    r.RsRecibido = l.RsRecibido;
    r.RsEnviado = l.RsEnviado;
    r.Dxcc = l.Prefijo;
    r.Continente = l.Continente;

    QString guardado;
    PreparaLiteralCuadricula(e.nombre(), r.LiteralRecibido, guardado);
    if (e.nombre() == QLatin1String("IARU-HF") && pareceNumero(r.LiteralRecibido))
        AjustaZonaDosDigitos(r.LiteralRecibido);

    const auto &qsos = e.qsos->de(e.libro, e.nombre(), e.edicion());
    CalculaMultiplicador(e, r, qsos);

    if (EsConcurso(e.nombre(), QStringLiteral("CQ-VHF*")) || EsConcurso(e.nombre(), QStringLiteral("ARRL-VHF*")))
        r.LiteralRecibido = guardado;

    l.LiteralRecibido = r.LiteralRecibido;
    l.Multiplicador = r.Multiplicador;
    l.PuntosRecibidos = r.PuntosRecibidos;
    l.RsRecibido = r.RsRecibido;
    l.RsEnviado = r.RsEnviado;
    marcas = {r.MultPais, r.MultPrefijo, r.MultZona, r.MultReferencia, r.MultNuevo, r.MultReserva};
}

void GestionarPuntos(EntornoPuntuacion &e, LineaPuntuacion &l)
{
    RegistroPuntuacion r;
    r.Banda = l.Banda;
    r.Modo = l.Modo;
    r.HoraQso = l.HoraQso;
    r.Indicativo = l.Indicativo;
    r.LiteralRecibido = l.LiteralRecibido;
    r.LiteralEnviado = l.LiteralEnviado;
    r.Multiplicador = l.Multiplicador;
    r.PuntosRecibidos = l.PuntosRecibidos;
    r.PuntosEnviados = l.PuntosEnviados;
    r.QraLocatorRecibido = l.QraLocatorRecibido;
    r.QraLocatorEnviado = l.QraLocatorEnviado;
    r.Duplicado = l.Duplicado;
    r.Dxcc = l.Prefijo;
    r.Continente = l.Continente;

    const auto &qsos = e.qsos->de(e.libro, e.nombre(), e.edicion());
    CalculaPuntos(e, r, qsos);

    l.PuntosRecibidos = r.PuntosRecibidos;
    l.PuntosEnviados = r.PuntosEnviados;
}

void PreparaPuntuacion(EntornoPuntuacion &e)
{
    const auto &qsos = e.qsos->de(e.libro, e.nombre(), e.edicion());
    if (!e.opcion(contestdefs::Opcion::CadaPrefijo) && !e.opcion(contestdefs::Opcion::CadaDistrito))
        return;
    // The calls as the multiplier scans give them: designator joined.
    for (const QsoConcurso &q : qsos) {
        QString llamada = q.Indicativo;
        if (!q.Barra.isEmpty())
            callsigns::UneIndicativoBarra(llamada, q.Barra);
        e.prefijo(llamada);
    }
}

} // namespace scoring
