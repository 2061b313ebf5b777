#include "qso/EscrituraQso.h"

#include "qso/ContextoRegistro.h"
#include "qso/Diplomas.h"
#include "qso/GuiaEstaciones.h"
#include "qso/SiguienteQso.h"
#include "qso/TransaccionQso.h"
#include "qso/Validaciones.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/ConversionTextos.h"
#include "callsigns/Indicativo.h"
#include "callsigns/Marcas.h"
#include "callsigns/ResolucionPais.h"

#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace qso {

namespace {

void ponCampo(db::Recordset &fila, int ordinal, const CamposRegistro &c)
{
    if (ordinal < fila.fieldCount())
        fila.setValue(ordinal, ValorParaCampo(fila.fields()[size_t(ordinal)], c[size_t(ordinal)]),
                      db::Recordset::Overflow::Cut);
}

// Ordinals 0 to 34 and 44 to 47 by the writers' rule.
void ponCamposDelBuffer(db::Recordset &fila, const CamposRegistro &c)
{
    for (int k = 0; k <= campo::Barra; ++k)
        ponCampo(fila, k, c);
    for (int k = campo::Pueblo; k <= campo::SalidaSat; ++k)
        ponCampo(fila, k, c);
}

// Country-panel values and the own call by name. They are cut to the field's
// size: a zone text longer than the log's field must not cost the QSO.
void ponPorNombre(db::Recordset &fila, const QString &nombre, const QString &valor)
{
    fila.setValue(nombre, valor.isEmpty() ? QVariant() : QVariant(valor), db::Recordset::Overflow::Cut);
}

void ponPanel(db::Recordset &fila, const PanelQso &panel, const CamposRegistro &c)
{
    ponPorNombre(fila, QStringLiteral("Continente"), panel.continente);
    ponPorNombre(fila, QStringLiteral("Waz"), panel.waz);
    ponPorNombre(fila, QStringLiteral("Itu"), panel.itu);
    ponPorNombre(fila, QStringLiteral("IndicativoPropio"), Texto(c, campo::IndicativoPropio));
}

bool hayFicha(const ContextoRegistro &ctx, const PanelQso &panel)
{
    if (!ctx.estaciones || panel.cajasEstacion.isEmpty())
        return false;
    QString indicativo = panel.cajasEstacion.front();
    return !EstaVacio(indicativo);
}

// After a rollback the shared recordsets may still show what was undone.
void reabreTrasFallo(ContextoRegistro &ctx)
{
    try {
        ctx.reabreControl();
        if (ctx.paises.abierto())
            ctx.paises.abre(ctx.paises.rutaPaises);
    } catch (const db::Error &) {
        // The original error is the one worth reporting.
    }
}

} // namespace

QString MarcaDelQso(const CamposRegistro &campos)
{
    return Texto(campos, campo::FechaReciboQsl).isEmpty() ? QStringLiteral("T") : QStringLiteral("C");
}

bool ExisteNumeroQso(db::Database &baseLibro, const QVariant &numero)
{
    const auto n = callsigns::LeeNumeroDecimal(Texto(numero));
    if (!n)
        return false;
    return !db::isNull(
        baseLibro.scalar(QStringLiteral("SELECT 1 FROM LibroGuardia WHERE NumeroQso = ? LIMIT 1"), {*n}));
}

void GrabaQsoNuevo(ContextoRegistro &ctx, const CamposRegistro &c, const PanelQso &panel)
{
    callsigns::SinPreguntas sinPreguntas(ctx.paises);
    TransaccionQso t;
    try {
        t.incluye(*ctx.baseLibro);
        t.incluye(*ctx.paises.basePaises);
        if (ctx.NumeroDiplomaActual > 0)
            t.incluye(ctx.diplomas());
        const bool ficha = hayFicha(ctx, panel);
        if (ficha)
            t.incluye(ctx.estaciones->baseEstaciones());

        db::Recordset fila = ctx.baseLibro->openDynaset(QStringLiteral("LibroGuardia"), QStringLiteral("0 = 1"));
        fila.addNew();
        ponCamposDelBuffer(fila, c);
        ponPanel(fila, panel, c);
        if (panel.concurso)
            for (int k = campo::MultPais; k <= campo::MultReserva; ++k)
                if (!Texto(c, k).isEmpty())
                    ponCampo(fila, k, c);
        fila.update();

        callsigns::MarcaBandaModoPais(ctx.paises, ctx.bandasLibro, MarcaDelQso(c), Texto(c, campo::Banda),
                                      Texto(c, campo::Modo), panel.indicativoTecleado);
        if (ctx.NumeroDiplomaActual > 0)
            AltaReferenciaDiploma(ctx.diplomas(), Texto(c, campo::LiteralRecibido), Texto(c, campo::Notas),
                                  ctx.NumeroDiplomaActual);
        if (ficha)
            ctx.estaciones->grabaFicha(panel.cajasEstacion);

        db::Recordset &control = ctx.tablaControl;
        control.moveFirst();
        if (control.eof())
            throw FaltaFilaDeControl(QStringLiteral("Control"), ctx.sesion.rutas.RutaLibro, QStringLiteral("de QSO"));
        control.edit();
        control.setValue(QStringLiteral("UltimoQso"), c[campo::NumeroQso]);
        control.setValue(QStringLiteral("UltimaQsl"), qint16(panel.indiceBanda * 100 + panel.indiceModo));
        control.update();

        t.confirma();
    } catch (...) {
        t.deshaz();
        reabreTrasFallo(ctx);
        throw;
    }
}

QsoOriginal LeeQsoOriginal(const db::Recordset &fila)
{
    QsoOriginal o;
    o.indicativo = Texto(fila.value(QStringLiteral("Indicativo")));
    callsigns::UneIndicativoBarra(o.indicativo, Texto(fila.value(QStringLiteral("Barra"))));
    o.banda = Texto(fila.value(QStringLiteral("Banda")));
    o.modo = Texto(fila.value(QStringLiteral("Modo")));
    return o;
}

void GrabaQsoModificado(ContextoRegistro &ctx, db::Recordset &fila, const CamposRegistro &c, const PanelQso &panel,
                        const QString &notasTecleadas)
{
    callsigns::SinPreguntas sinPreguntas(ctx.paises);
    const QsoOriginal original = LeeQsoOriginal(fila);
    {
        TransaccionQso t;
        try {
            t.incluye(*ctx.baseLibro);
            if (ctx.NumeroDiplomaActual != 0)
                t.incluye(ctx.diplomas());
            const bool ficha = hayFicha(ctx, panel);
            if (ficha)
                t.incluye(ctx.estaciones->baseEstaciones());

            fila.edit();
            ponCamposDelBuffer(fila, c);
            ponPorNombre(fila, QStringLiteral("Dxcc"), panel.prefijo);
            ponPanel(fila, panel, c);
            fila.update();

            const QString literal = Texto(c, campo::LiteralRecibido);
            if (ctx.NumeroDiplomaActual > 0)
                AltaReferenciaDiploma(ctx.diplomas(), literal, notasTecleadas, ctx.NumeroDiplomaActual);
            else if (ctx.NumeroDiplomaActual < 0)
                ModificaReferenciaDiploma(ctx.diplomas(), *ctx.baseLibro, literal, notasTecleadas,
                                          ctx.NumeroDiplomaActual);
            if (ficha)
                ctx.estaciones->grabaFicha(panel.cajasEstacion);
            t.confirma();
        } catch (...) {
            if (fila.editing())
                fila.cancelUpdate();
            t.deshaz();
            reabreTrasFallo(ctx);
            throw;
        }
    }

    // Marks are worked out from the QSOs committed to the log: the original
    // call, band and mode lose what this QSO gave them, the new ones get it.
    TransaccionQso marcas;
    try {
        marcas.incluye(*ctx.paises.basePaises);
        const QString rutaLibro = ctx.baseLibro->path();
        callsigns::ReevaluaEstadoPais(ctx.paises, ctx.bandasLibro, rutaLibro, original.indicativo, original.banda,
                                      original.modo);
        const QString banda = Texto(c, campo::Banda), modo = Texto(c, campo::Modo);
        if (original.indicativo != panel.indicativoTecleado || original.banda != banda || original.modo != modo)
            callsigns::ReevaluaEstadoPais(ctx.paises, ctx.bandasLibro, rutaLibro, panel.indicativoTecleado, banda,
                                          modo);
        callsigns::MarcaBandaModoPais(ctx.paises, ctx.bandasLibro, MarcaDelQso(c), banda, modo,
                                      panel.indicativoTecleado);
        marcas.confirma();
    } catch (const db::Error &e) {
        marcas.deshaz();
        reabreTrasFallo(ctx);
        throw MarcasNoActualizadas(e.code(), e.message());
    }
}

} // namespace qso
