#include "geo/EdicionPaises.h"

#include "callsigns/AltaPais.h"
#include "qso/Validaciones.h"

#include "platform/db/Error.h"

namespace geo {

namespace {

using callsigns::TipoAviso;

const QString kVerificarPais = QStringLiteral("VERIFICAR PAIS");

// Ordinals of latitude and longitude in the panels that have them.
struct Coordenadas {
    int latitud;
    int longitud;
};
std::optional<Coordenadas> coordenadas(Panel p)
{
    switch (p) {
    case Panel::Paises: return Coordenadas{2, 3};
    case Panel::Regiones: return Coordenadas{3, 4};
    case Panel::Prefijos: break;
    }
    return std::nullopt;
}

NegativaPaises enMargen(const QString &texto, double limite, int caja, const QString &mensaje)
{
    if (NegativaPaises n = CompruebaNumero(texto, caja))
        return n;
    double v = 0;
    callsigns::LeeGrados(texto, v);
    if (v < -limite || v > limite)
        return AvisoPaises{mensaje, QStringLiteral("VERIFICAR LATITUD"), TipoAviso::Error, caja};
    return std::nullopt;
}

bool existe(db::Database &base, const QString &tabla, const QString &campo, const QString &valor)
{
    return !db::isNull(base.scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(db::quoteIdent(tabla), db::quoteIdent(campo)),
        {valor}));
}

// The prefix's or district's country must be a Dxcc row.
NegativaPaises paisExiste(TablasPaises &t, Panel p, const CamposPais &c)
{
    if (existe(t.base(), QStringLiteral("Dxcc"), QStringLiteral("Dxcc"), c[1]))
        return std::nullopt;
    return AvisoPaises{p == Panel::Prefijos ? QStringLiteral("El Pais Dxcc al que se asigna el prefijo NO EXISTE")
                                            : QStringLiteral("El Pais Dxcc al que se asigna el Distrito NO EXISTE"),
                       kVerificarPais, TipoAviso::Informacion, 1};
}

// The panel's fields from `campos` into the record being written, from
// field `desde` on.
void asigna(db::Recordset &r, Panel p, const CamposPais &c, int desde)
{
    for (int i = desde; i < camposPanel(p); ++i)
        r.setValue(i, c[size_t(i)]);
}

db::Error filaDesaparecida()
{
    return db::Error(db::Error::NoCurrentRecord,
                     QStringLiteral("El registro ya no está en la base de datos: otro programa o ventana lo ha "
                                    "borrado. Haga una nueva consulta."));
}

// Runs `escribe` inside one transaction, undone when it throws.
template <class F>
void enTransaccion(db::Database &base, F escribe)
{
    base.beginTrans();
    try {
        escribe();
        base.commitTrans();
    } catch (...) {
        try {
            base.rollback();
        } catch (const db::Error &) {
        }
        throw;
    }
}

} // namespace

AvisoPaises AvisoCampoEnBlanco(int caja)
{
    return {QStringLiteral("Este campo no se puede dejar en blanco"), QStringLiteral("VERIFICAR CAMPO"), TipoAviso::Error,
            caja};
}

NegativaPaises CompruebaNumero(const QString &texto, int caja)
{
    double v = 0;
    if (texto.isEmpty() || callsigns::LeeGrados(texto, v))
        return std::nullopt;
    return AvisoPaises{QStringLiteral("Error en FORMATO NUMERICO"), QStringLiteral("VERIFICAR NUMERO "),
                       TipoAviso::Pregunta, caja};
}

NegativaPaises VerificaDatos(Panel p, const QStringList &cajas, CamposPais &c)
{
    c = {};
    for (int i = 0; i < camposPanel(p); ++i) {
        c[size_t(i)] = cajas.value(i);
        if (qso::EstaVacio(c[size_t(i)]))
            return AvisoCampoEnBlanco(i);
    }
    const auto coord = coordenadas(p);
    if (!coord)
        return std::nullopt;
    for (int i : {coord->latitud, coord->longitud}) {
        QString &s = c[size_t(i)];
        const qsizetype punto = s.indexOf(QLatin1Char('.'));
        if (punto >= 0)
            s[punto] = QLatin1Char(',');
    }
    if (NegativaPaises n = enMargen(c[size_t(coord->latitud)], 90, coord->latitud,
                              QStringLiteral("La Latitud debe estar entre los márgenes de -90 y +90 grados")))
        return n;
    return enMargen(c[size_t(coord->longitud)], 180, coord->longitud,
                    QStringLiteral("La Longitud debe estar entre los márgenes de -180 y +180 grados"));
}

NegativaPaises Alta(TablasPaises &t, Panel p, const QStringList &cajas)
{
    CamposPais c;
    if (NegativaPaises n = VerificaDatos(p, cajas, c))
        return n;
    db::Database &base = t.base();
    switch (p) {
    case Panel::Paises:
        if (existe(base, QStringLiteral("Dxcc"), QStringLiteral("Dxcc"), c[0]))
            return AvisoPaises{QStringLiteral("El Prefijo Dxcc ya existe"), kVerificarPais, TipoAviso::Informacion, 0};
        if (existe(base, QStringLiteral("Prefijos"), QStringLiteral("Prefijo"), c[0]))
            return AvisoPaises{QStringLiteral("El Prefijo Dxcc ya existe como prefijo de otro pais"), kVerificarPais,
                               TipoAviso::Informacion, 0};
        break;
    case Panel::Prefijos:
        if (existe(base, QStringLiteral("Prefijos"), QStringLiteral("Prefijo"), c[0]))
            return AvisoPaises{QStringLiteral("El Prefijo ya está asignado"), QStringLiteral("VERIFICAR PREFIJO"),
                               TipoAviso::Informacion, 0};
        if (NegativaPaises n = paisExiste(t, p, c))
            return n;
        break;
    case Panel::Regiones:
        // Two districts may share a pattern: only the country is tested.
        if (NegativaPaises n = paisExiste(t, p, c))
            return n;
        break;
    }
    QStringList columnas;
    QVariantList valores;
    for (int i = 0; i < camposPanel(p); ++i) {
        const db::FieldInfo &f = t.definicion(p)[size_t(i)];
        columnas << db::quoteIdent(f.name);
        valores << db::coerce(f, c[size_t(i)]);
    }
    base.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(db::quoteIdent(tablaPanel(p)), columnas.join(QStringLiteral(", ")),
                          QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                 valores);
    return std::nullopt;
}

NegativaPaises Modifica(TablasPaises &t, Panel p, const QStringList &cajas)
{
    CamposPais c;
    if (NegativaPaises n = VerificaDatos(p, cajas, c))
        return n;
    if (p != Panel::Paises)
        if (NegativaPaises n = paisExiste(t, p, c))
            return n;
    db::Recordset &r = t.seleccion(p);
    enTransaccion(t.base(), [&] {
        if (t.filaPerdida(p))
            throw filaDesaparecida();
        r.edit();
        try {
            // The key (field 0) stays as stored: its box takes no key while the row is modified.
            asigna(r, p, c, 1);
            r.update();
        } catch (...) {
            r.cancelUpdate();
            throw;
        }
    });
    return std::nullopt;
}

void Borra(TablasPaises &t, Panel p)
{
    db::Recordset &r = t.seleccion(p);
    enTransaccion(t.base(), [&] {
        if (t.filaPerdida(p))
            throw filaDesaparecida();
        r.deleteRecord();
    });
}

} // namespace geo
