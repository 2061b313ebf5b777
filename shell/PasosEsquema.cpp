#include "shell/PasosEsquema.h"
#include "shell/TablaDigital.h"

#include "labelstore/TablasEtiquetas.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Plantillas.h"
#include "platform/db/Recordset.h"
#include "platform/report/AlmacenInformes.h"

#include <QFileInfo>
#include <QSet>

#include <iterator>
#include <optional>

namespace shell {

namespace {

using db::FieldInfo;
using db::FieldType;

// Every Text field a step creates allows zero-length text.
FieldInfo texto(const QString &nombre, int tamano) { return FieldInfo::text(nombre, tamano, true); }
FieldInfo de(const QString &nombre, FieldType tipo) { return FieldInfo::of(nombre, tipo); }

// Table and field names are compared without regard to letter case: the file
// cannot hold two names that differ only in case, so a field spelt otherwise
// is the same field and appending it again would fail.
std::optional<QString> nombreTabla(db::Database &b, const QString &tabla)
{
    if (QString t = b.tableNamed(tabla); !t.isEmpty())
        return t;
    return std::nullopt;
}

QString exigeTabla(db::Database &b, const QString &tabla)
{
    if (auto t = nombreTabla(b, tabla))
        return *t;
    throw db::Error(db::Error::ItemNotFound, QStringLiteral("Falta la tabla %1").arg(tabla));
}

// Ordinal of a field, or -1 when the table lacks it.
int ordinalCampo(db::Database &b, const QString &tabla, const QString &campo)
{
    const std::vector<FieldInfo> campos = b.fields(exigeTabla(b, tabla));
    for (int i = 0; i < int(campos.size()); ++i)
        if (campos[i].name.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool tieneCampo(db::Database &b, const QString &tabla, const QString &campo)
{
    return ordinalCampo(b, tabla, campo) >= 0;
}

FieldInfo exigeCampo(db::Database &b, const QString &tabla, const QString &campo)
{
    const int i = ordinalCampo(b, tabla, campo);
    if (i < 0)
        throw db::Error(db::Error::ItemNotFound, QStringLiteral("Falta el campo %1 en la tabla %2").arg(campo, tabla));
    return b.fields(exigeTabla(b, tabla))[i];
}

// Add when missing: the group counts as present when its first field exists.
PasoEsquema anadeCampos(const QString &nombre, BaseEsquema base, const QString &tabla,
                        const std::vector<FieldInfo> &campos)
{
    QStringList nombres;
    for (const FieldInfo &f : campos)
        nombres << f.name;
    return {nombre, base,
            [=](db::Database &b) { return tieneCampo(b, tabla, campos.front().name); },
            [=](db::Database &b, const RutasEsquema &) {
                const QString t = exigeTabla(b, tabla);
                for (const FieldInfo &f : campos)
                    if (!tieneCampo(b, t, f.name))
                        b.appendField(t, f);
            },
            {{{tabla, nombres}}, {}, {}}};
}

// Widen a Text field of `hasta` characters or fewer to `nuevo`, keeping its
// place in the table and every row's value.
void amplia(db::Database &b, const QString &tabla, const QString &campo, int nuevo)
{
    const QString t = exigeTabla(b, tabla);
    const FieldInfo actual = exigeCampo(b, t, campo);
    b.recreateField(t, texto(actual.name, nuevo), ordinalCampo(b, t, campo));
}

bool estrecho(db::Database &b, const QString &tabla, const QString &campo, int hasta)
{
    const FieldInfo f = exigeCampo(b, tabla, campo);
    return f.type == FieldType::Text && f.size <= hasta;
}

PasoEsquema ampliaCampo(const QString &nombre, BaseEsquema base, const QString &tabla, const QString &campo,
                        int hasta, int nuevo)
{
    return {nombre, base,
            [=](db::Database &b) { return !estrecho(b, tabla, campo, hasta); },
            [=](db::Database &b, const RutasEsquema &) { amplia(b, tabla, campo, nuevo); },
            {{}, {{tabla, campo, hasta}}, {}}};
}

PasoEsquema creaTabla(const QString &nombre, BaseEsquema base, const QString &tabla,
                      const std::vector<FieldInfo> &campos)
{
    return {nombre, base,
            [=](db::Database &b) { return nombreTabla(b, tabla).has_value(); },
            [=](db::Database &b, const RutasEsquema &) { b.createTable(tabla, campos); },
            {{}, {}, {tabla}}};
}

// The definition of a table copied field by field (name, type, size), as the
// register and IndicativosPropios take it from EstacionBase: text admits
// zero-length values, and nothing else is copied (a counter becomes a Long).
std::vector<FieldInfo> copiaDefinicion(const std::vector<FieldInfo> &origen)
{
    std::vector<FieldInfo> out;
    for (FieldInfo f : origen) {
        if (f.type == FieldType::Counter)
            f = de(f.name, FieldType::Long);
        f.allowZeroLength = f.isText();
        out.push_back(f);
    }
    return out;
}

// ------------------------------------------------------------ log database

std::vector<FieldInfo> lineasEtiqueta(int desde, int hasta, int tamano)
{
    std::vector<FieldInfo> out;
    for (int i = desde; i <= hasta; ++i)
        out.push_back(texto(QStringLiteral("Linea%1Etiqueta").arg(i), tamano));
    return out;
}

PasoEsquema rehaceLineasEtiqueta()
{
    const QString t = QStringLiteral("ListadoEtiquetasQsl");
    return {QStringLiteral("RehaceLineasEtiqueta"), BaseEsquema::Libro,
            [=](db::Database &b) { return !estrecho(b, t, QStringLiteral("Linea1Etiqueta"), 50); },
            [=](db::Database &b, const RutasEsquema &) {
                amplia(b, t, QStringLiteral("Linea1Etiqueta"), 60);
                for (int i = 2; i <= 6; ++i) {
                    const QString campo = QStringLiteral("Linea%1Etiqueta").arg(i);
                    if (!tieneCampo(b, t, campo) || !estrecho(b, t, campo, 50))
                        break;
                    amplia(b, t, campo, 60);
                }
            },
            [&] {
                db::Actualizaciones a;
                for (int i = 1; i <= 6; ++i)
                    a.ampliadas.push_back({t, QStringLiteral("Linea%1Etiqueta").arg(i), 50});
                return a;
            }()};
}

PasoEsquema actualizaQslUsuarioConNota()
{
    return {QStringLiteral("ActualizaQslUsuarioConNota"), BaseEsquema::Libro,
            [](db::Database &b) {
                const QString t = exigeTabla(b, QStringLiteral("QslUser"));
                return b.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE \"Campo\" = ?").arg(db::quoteIdent(t)),
                                {QStringLiteral("Nota")}).toInt() > 0;
            },
            [](db::Database &b, const RutasEsquema &) {
                db::Recordset rs = b.openTable(exigeTabla(b, QStringLiteral("QslUser")));
                rs.addNew();
                rs.setValue(QStringLiteral("Campo"), QStringLiteral("Nota"));
                rs.setValue(QStringLiteral("Col"), 4968.621);
                rs.setValue(QStringLiteral("Fila"), 4999.806);
                rs.setValue(QStringLiteral("Color"), 0);
                rs.setValue(QStringLiteral("Imprimir"), QStringLiteral("SI"));
                rs.setValue(QStringLiteral("Font"), 10);
                rs.update();
            }};
}

// The items of the user QSL card as the log-book template ships them, at
// their design places; an older book gains the ones it lacks, in this order.
struct ItemQslUsuario {
    const char *campo;
    double col, fila;
    int color;
    const char *imprimir;
    double font;
};
constexpr ItemQslUsuario kItemsQslUsuario[] = {
    {"Estacion Base", 2496, 1693, 9, "SI", 57},  {"Locator", 5736, 841, 0, "SI", 10.8},
    {"Waz", 1440, 841, 0, "SI", 10.8},           {"Itu", 2412, 841, 0, "SI", 10.8},
    {"Pais", 3648, 321, 8, "SI", 18},            {"Operador", 360, 4489, 0, "SI", 10.8},
    {"Calle", 360, 4753, 0, "SI", 10.8},         {"Dir. Postal", 360, 5017, 0, "SI", 10.8},
    {"Municipio", 408, 2785, 0, "SI", 10.8},     {"P. Box", 408, 3049, 0, "SI", 10.8},
    {"Corresponsal", 384, 4017, 0, "SI", 18},    {"Fecha Qso", 2160, 4051, 0, "SI", 10.8},
    {"Hora Utc", 3570, 4051, 0, "SI", 10.8},     {"Banda", 5364, 4045, 0, "SI", 10.8},
    {"Modo", 6264, 4057, 0, "SI", 10.8},         {"Rst", 4596, 4057, 0, "SI", 10.8},
    {"QslManager", 396, 3393, 0, "NO", 18},      {"Nota", 4968.621, 4999.806, 0, "SI", 10},
};

bool tieneItemQsl(db::Database &b, const QString &tabla, const char *campo)
{
    return b.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE \"Campo\" = ?").arg(db::quoteIdent(tabla)),
                    {QString::fromLatin1(campo)})
               .toInt() > 0;
}

PasoEsquema completaQslUsuario()
{
    return {QStringLiteral("CompletaQslUsuario"), BaseEsquema::Libro,
            [](db::Database &b) {
                const QString t = exigeTabla(b, QStringLiteral("QslUser"));
                for (const ItemQslUsuario &i : kItemsQslUsuario)
                    if (!tieneItemQsl(b, t, i.campo))
                        return false;
                return true;
            },
            [](db::Database &b, const RutasEsquema &) {
                const QString t = exigeTabla(b, QStringLiteral("QslUser"));
                for (const ItemQslUsuario &i : kItemsQslUsuario)
                    if (!tieneItemQsl(b, t, i.campo))
                        b.execute(QStringLiteral("INSERT INTO %1 (\"Campo\", \"Col\", \"Fila\", \"Color\", "
                                                 "\"Imprimir\", \"Font\") VALUES (?, ?, ?, ?, ?, ?)")
                                      .arg(db::quoteIdent(t)),
                                  {QString::fromLatin1(i.campo), float(i.col), float(i.fila), i.color,
                                   QString::fromLatin1(i.imprimir), float(i.font)});
            }};
}

// The post-office box once came at its place on the design page, 9,36 cm from
// the top of a card 9 cm high, where the card editor refuses every accept.
// A book that still holds exactly that place while its card is lower gets
// the place the template gives now; any other place is the operator's and
// stays as it is.
constexpr double kColApartadoAntiguo = 384, kFilaApartadoAntigua = 5305;

PasoEsquema mueveApartadoQslUsuario()
{
    const auto donde = [](db::Database &b, const QString &t) {
        return QStringLiteral("FROM %1 WHERE \"Campo\" = ? AND \"Col\" = ? AND \"Fila\" = ? AND \"Fila\" > "
                              "(SELECT \"AltoQsl\" FROM %2 ORDER BY rowid LIMIT 1)")
            .arg(db::quoteIdent(t), db::quoteIdent(exigeTabla(b, QStringLiteral("Control"))));
    };
    const QVariantList antiguo{QStringLiteral("P. Box"), kColApartadoAntiguo, kFilaApartadoAntigua};
    return {QStringLiteral("MueveApartadoQslUsuario"), BaseEsquema::Libro,
            [=](db::Database &b) {
                const QString t = exigeTabla(b, QStringLiteral("QslUser"));
                return b.scalar(QStringLiteral("SELECT count(*) ") + donde(b, t), antiguo).toInt() == 0;
            },
            [=](db::Database &b, const RutasEsquema &) {
                const QString t = exigeTabla(b, QStringLiteral("QslUser"));
                for (const ItemQslUsuario &i : kItemsQslUsuario)
                    if (QLatin1String(i.campo) == QLatin1String("P. Box"))
                        b.execute(QStringLiteral("UPDATE %1 SET \"Col\" = ?, \"Fila\" = ? WHERE rowid IN "
                                                 "(SELECT rowid %2)")
                                      .arg(db::quoteIdent(t), donde(b, t)),
                                  QVariantList{float(i.col), float(i.fila)} + antiguo);
            }};
}

PasoEsquema creaCamposModosUsuario()
{
    std::vector<FieldInfo> campos;
    for (int i = 5; i <= 10; ++i)
        campos.push_back(texto(QStringLiteral("ModoUsuario%1").arg(i), 6));
    for (int i = 5; i <= 10; ++i)
        campos.push_back(de(QStringLiteral("RstUser%1").arg(i), FieldType::YesNo));
    PasoEsquema p = anadeCampos(QStringLiteral("CreaCamposModosUsuario"), BaseEsquema::Libro,
                                QStringLiteral("Banda"), campos);
    const auto anade = p.accion;
    p.accion = [anade](db::Database &b, const RutasEsquema &r) {
        anade(b, r);
        db::Recordset rs = b.openTable(exigeTabla(b, QStringLiteral("Banda")));
        if (rs.eof())
            return;
        rs.edit();
        for (int i = 5; i <= 10; ++i)
            rs.setValue(QStringLiteral("ModoUsuario%1").arg(i), QStringLiteral("User%1").arg(i));
        rs.update();
    };
    return p;
}

PasoEsquema verificaLibrosGuardia()
{
    return {QStringLiteral("VerificaLibrosGuardia"), BaseEsquema::Registro,
            [](db::Database &b) {
                return nombreTabla(b, QStringLiteral("LibrosGuardia")) && nombreTabla(b, QStringLiteral("LibroActual"));
            },
            [](db::Database &b, const RutasEsquema &rutas) {
                if (!nombreTabla(b, QStringLiteral("LibrosGuardia"))) {
                    db::Database libro = db::Database::open(rutas.libro, db::OpenMode::ReadOnly);
                    const QString eb = exigeTabla(libro, QStringLiteral("EstacionBase"));
                    b.createTable(QStringLiteral("LibrosGuardia"), copiaDefinicion(libro.fields(eb)));
                }
                if (!nombreTabla(b, QStringLiteral("LibroActual")))
                    b.createTable(QStringLiteral("LibroActual"), {texto(QStringLiteral("LibroActual"), 10)});
            },
            {{}, {}, {QStringLiteral("LibrosGuardia"), QStringLiteral("LibroActual")}}};
}

PasoEsquema verificaTablaIndicativosPropios()
{
    return {QStringLiteral("VerificaTablaIndicativosPropios"), BaseEsquema::Libro,
            [](db::Database &b) { return nombreTabla(b, QStringLiteral("IndicativosPropios")).has_value(); },
            [](db::Database &b, const RutasEsquema &) {
                const QString eb = exigeTabla(b, QStringLiteral("EstacionBase"));
                b.createTable(QStringLiteral("IndicativosPropios"), copiaDefinicion(b.fields(eb)));
            },
            {{}, {}, {QStringLiteral("IndicativosPropios")}}};
}

// ------------------------------------------------------- contests database

std::vector<FieldInfo> campos(FieldType tipo, const QStringList &nombres)
{
    std::vector<FieldInfo> out;
    for (const QString &n : nombres)
        out.push_back(de(n, tipo));
    return out;
}

std::vector<FieldInfo> textos(int tamano, const QStringList &nombres)
{
    std::vector<FieldInfo> out;
    for (const QString &n : nombres)
        out.push_back(texto(n, tamano));
    return out;
}

std::vector<FieldInfo> listaEspeciales()
{
    return {de(QStringLiteral("NumeroOrden"), FieldType::Long), texto(QStringLiteral("Estacion"), 10),
            texto(QStringLiteral("Prefijo"), 6), texto(QStringLiteral("Distrito"), 10),
            texto(QStringLiteral("Provincia"), 10), de(QStringLiteral("Puntos"), FieldType::Long)};
}

// Created with Categoria of 20: AmpliaCampoCategoriaCabrillo widens it later in
// the same list, as in every book made before.
std::vector<FieldInfo> resumenCabrillo()
{
    std::vector<FieldInfo> f{de(QStringLiteral("NumeroOrden"), FieldType::Long)};
    for (const QString &n : {QStringLiteral("Concurso"), QStringLiteral("Categoria"), QStringLiteral("Overlay"),
                             QStringLiteral("Banda"), QStringLiteral("Potencia"), QStringLiteral("Modo")})
        f.push_back(texto(n, 20));
    for (const QString &n : {QStringLiteral("RstEnv"), QStringLiteral("NumeralEnv"), QStringLiteral("LetrasEnv"),
                             QStringLiteral("RstRec"), QStringLiteral("NumeralRec"), QStringLiteral("LetrasRec")})
        f.push_back(de(n, FieldType::YesNo));
    return f;
}

// ------------------------------------------------------ countries database

struct EntidadDxcc {
    QString codigo, pais, latitud, longitud, waz, itu, continente;
    bool quitaPorDxcc;   // also remove the prefix rows that name this code
};

// Converts one of the entity's texts for the field it goes into: the
// countries database may keep coordinates and zones as text or as numbers.
QVariant valorSegunTipo(const FieldInfo &f, const QString &valor)
{
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return valor;
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        bool ok = false;
        const double v = QString(valor).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            break;
        if (f.type == FieldType::Single || f.type == FieldType::Double)
            return v;
        return qRound64(v);
    }
    default:
        break;
    }
    throw db::Error(db::Error::TypeConversion,
                    QStringLiteral("El campo %1 no admite el valor %2").arg(f.name, valor));
}

PasoEsquema anadePaisDxcc(const EntidadDxcc &e)
{
    return {QStringLiteral("AnadePaisesDxccNuevos (%1)").arg(e.codigo), BaseEsquema::Paises,
            [e](db::Database &b) {
                const QString t = exigeTabla(b, QStringLiteral("Dxcc"));
                return b.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE \"Dxcc\" = ?").arg(db::quoteIdent(t)),
                                {e.codigo}).toInt() > 0;
            },
            [e](db::Database &b, const RutasEsquema &) {
                const QString dxcc = exigeTabla(b, QStringLiteral("Dxcc"));
                const QString prefijos = db::quoteIdent(exigeTabla(b, QStringLiteral("Prefijos")));
                const std::pair<const char *, QString> valores[] = {
                    {"Dxcc", e.codigo}, {"Pais", e.pais}, {"Latitud", e.latitud}, {"Longitud", e.longitud},
                    {"Waz", e.waz}, {"Itu", e.itu}, {"Continente", e.continente}};
                db::Recordset rs = b.openTable(dxcc);
                rs.addNew();
                for (const auto &[campo, valor] : valores)
                    rs.setValue(QString::fromLatin1(campo), valorSegunTipo(exigeCampo(b, dxcc, QString::fromLatin1(campo)), valor));
                rs.update();
                rs.close();
                if (e.quitaPorDxcc)
                    b.execute(QStringLiteral("DELETE FROM %1 WHERE \"Dxcc\" = ?").arg(prefijos), {e.codigo});
                b.execute(QStringLiteral("DELETE FROM %1 WHERE \"Prefijo\" = ?").arg(prefijos), {e.codigo});
                b.execute(QStringLiteral("INSERT INTO %1 (\"Prefijo\", \"Dxcc\") VALUES (?, ?)").arg(prefijos),
                          {e.codigo, e.codigo});
            }};
}

// The whole callsigns of the entities that no prefix reaches (ITU HQ, Mount
// Athos ...): their Prefijos rows "=" + callsign, and the district rows that
// give such a callsign zones of its own, as the shipped countries template
// holds them. A countries file made before they were imported lacks them:
// each one the file lacks is added when the file knows its entity and gives
// that entity no prefix row of its own (else the prefixes decide, as the
// operator set them).
struct IndicativosEnteros {
    std::vector<QVariantList> prefijos;   // Prefijo, Dxcc
    std::vector<QVariantList> regiones;   // every field of the district row
};

IndicativosEnteros indicativosEnterosQueFaltan(db::Database &b)
{
    IndicativosEnteros falta;
    const QString plantilla = db::plantilla(QStringLiteral("KzPXX02"));
    if (!QFileInfo(plantilla).isFile())
        return falta;
    const QString dxcc = db::quoteIdent(exigeTabla(b, QStringLiteral("Dxcc")));
    const QString prefijos = db::quoteIdent(exigeTabla(b, QStringLiteral("Prefijos")));
    const std::optional<QString> regiones = nombreTabla(b, QStringLiteral("Regiones"));
    QSet<QString> conPrefijo, claves;
    for (const QVariantList &r : b.rows(QStringLiteral("SELECT \"Prefijo\", \"Dxcc\" FROM %1").arg(prefijos))) {
        const QString clave = r.value(0).toString().toUpper();
        claves.insert(clave);
        // A key holding "-" only marks a prefix several countries share.
        if (!clave.startsWith(QLatin1Char('=')) && !clave.contains(QLatin1Char('-')))
            conPrefijo.insert(r.value(1).toString().toUpper());
    }
    db::Database modelo = db::Database::open(plantilla, db::OpenMode::ReadOnly);
    for (const QVariantList &r : modelo.rows(QStringLiteral(
             "SELECT \"Prefijo\", \"Dxcc\" FROM \"Prefijos\" WHERE substr(\"Prefijo\", 1, 1) = '=' ORDER BY rowid"))) {
        const QString clave = r.value(0).toString(), codigo = r.value(1).toString();
        if (claves.contains(clave.toUpper()) || conPrefijo.contains(codigo.toUpper())
            || b.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE \"Dxcc\" = ?").arg(dxcc), {codigo}).toInt() == 0)
            continue;
        falta.prefijos.push_back(r);
        if (!regiones)
            continue;
        for (const QVariantList &z : modelo.rows(
                 QStringLiteral("SELECT \"Prefijo\", \"Dxcc\", \"Region\", \"Latitud\", \"Longitud\", \"Waz\", \"Itu\", "
                                "\"Continente\" FROM \"Regiones\" WHERE \"Prefijo\" = ? AND \"Dxcc\" = ? ORDER BY rowid"),
                 {clave.mid(1), codigo}))
            if (b.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE \"Prefijo\" = ? AND \"Dxcc\" = ?")
                             .arg(db::quoteIdent(*regiones)),
                         {clave.mid(1), codigo})
                    .toInt()
                == 0)
                falta.regiones.push_back(z);
    }
    return falta;
}

PasoEsquema anadeIndicativosEnteros()
{
    return {QStringLiteral("AnadeIndicativosEnteros"), BaseEsquema::Paises,
            // A file that holds any of them has had them: the template is read
            // only for one that holds none.
            [](db::Database &b) {
                // The whole callsigns come in after the prefixes: a file that
                // holds them is told at its last rows, not after all of them.
                const QString prefijos = db::quoteIdent(exigeTabla(b, QStringLiteral("Prefijos")));
                return !db::isNull(b.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE substr(\"Prefijo\", 1, 1) = '=' "
                                                           "ORDER BY rowid DESC LIMIT 1")
                                                .arg(prefijos)))
                       || indicativosEnterosQueFaltan(b).prefijos.empty();
            },
            [](db::Database &b, const RutasEsquema &) {
                const IndicativosEnteros falta = indicativosEnterosQueFaltan(b);
                const QString prefijos = db::quoteIdent(exigeTabla(b, QStringLiteral("Prefijos")));
                for (const QVariantList &r : falta.prefijos)
                    b.execute(QStringLiteral("INSERT INTO %1 (\"Prefijo\", \"Dxcc\") VALUES (?, ?)").arg(prefijos), r);
                if (falta.regiones.empty())
                    return;
                const QString regiones = exigeTabla(b, QStringLiteral("Regiones"));
                const char *const campos[] = {"Prefijo", "Dxcc", "Region", "Latitud", "Longitud", "Waz", "Itu", "Continente"};
                db::Recordset rs = b.openTable(regiones);
                for (const QVariantList &z : falta.regiones) {
                    rs.addNew();
                    for (int i = 0; i < int(std::size(campos)) && i < z.size(); ++i) {
                        const QString campo = QString::fromLatin1(campos[i]);
                        if (tieneCampo(b, regiones, campo))
                            rs.setValue(campo, valorSegunTipo(exigeCampo(b, regiones, campo), z[i].toString()));
                    }
                    rs.update();
                }
            }};
}

// -------------------------------------------------------- stations guide

const char *const kCamposFicha[] = {"Indicativo", "Operador", "QraLocator", "Poblacion", "Codigo_Postal",
                                    "Direccion", "Pais", "Provincia", "CodigoMunicipio"};

db::Recordset fichaDe(db::Database &b, const QString &indicativo)
{
    return b.openDynaset(exigeTabla(b, QStringLiteral("Estaciones")), QStringLiteral("\"Indicativo\" = ?"),
                         {indicativo});
}

bool condicionVaciado(const FichaVaciada &f, const db::Recordset &rs)
{
    const QString operador = rs.text(QStringLiteral("Operador"));
    switch (f.condicion) {
    case FichaVaciada::Condicion::Siempre: return true;
    case FichaVaciada::Condicion::OperadorIgual: return operador == f.texto;
    case FichaVaciada::Condicion::OperadorComoMarca: return coincideMarca(operador, f.texto);
    }
    return false;
}

PasoEsquema vaciaFicha(const FichaVaciada &f)
{
    return {QStringLiteral("CorrigeFichasEstaciones2 (%1)").arg(f.indicativo), BaseEsquema::Estaciones,
            [f](db::Database &b) {
                db::Recordset rs = fichaDe(b, f.indicativo);
                if (rs.eof() || !condicionVaciado(f, rs))
                    return true;
                for (int i = 1; i < rs.fieldCount(); ++i) {
                    const QVariant v = rs.value(i);
                    if (!db::isNull(v) && !v.toString().isEmpty())
                        return false;
                }
                return true;   // already emptied
            },
            [f](db::Database &b, const RutasEsquema &) {
                db::Recordset rs = fichaDe(b, f.indicativo);
                rs.edit();
                for (int i = 1; i < rs.fieldCount(); ++i)
                    rs.setValue(i, rs.fields()[i].isText() ? QVariant(QString()) : QVariant());
                rs.update();
            }};
}

PasoEsquema corrigeFicha(const FichaCorregida &f)
{
    return {QStringLiteral("CorrigeFichasEstaciones1 (%1)").arg(f.indicativo), BaseEsquema::Estaciones,
            [f](db::Database &b) {
                db::Recordset rs = fichaDe(b, f.indicativo);
                return !rs.eof() && coincideMarca(rs.text(QStringLiteral("Operador")), f.marcaOperador);
            },
            [f](db::Database &b, const RutasEsquema &) {
                db::Recordset rs = fichaDe(b, f.indicativo);
                if (rs.eof())
                    rs.addNew();
                else
                    rs.edit();
                const QString valores[] = {f.indicativo, f.operador, f.qraLocator, f.poblacion, f.codigoPostal,
                                           f.direccion, f.pais, f.provincia, f.codigoMunicipio};
                for (int i = 0; i < 9; ++i)
                    rs.setValue(QString::fromLatin1(kCamposFicha[i]), valores[i], db::Recordset::Overflow::Cut);
                rs.update();
            }};
}

// The label tables of one kind: layouts, active layout, items with the samples.
std::vector<PasoEsquema> pasosTablasEtiquetas(etiquetas::ClaseEtiqueta clase)
{
    std::vector<PasoEsquema> out;
    for (const etiquetas::PasoEtiquetas &p : etiquetas::pasosEtiquetas(clase))
        out.push_back({p.nombre, BaseEsquema::Libro,
                       [tabla = p.tabla](db::Database &b) { return etiquetas::existeTabla(b, tabla); },
                       [crea = p.crea](db::Database &b, const RutasEsquema &) { crea(b); },
                       {{}, {}, {p.tabla}}});
    return out;
}

// ------------------------------------------------ steps of both lists

PasoEsquema ampliaDatoQsoDatos()
{
    return ampliaCampo(QStringLiteral("AmpliaDatoQsoDatos"), BaseEsquema::Libro, QStringLiteral("DatosEtiquetasQsl"),
                       QStringLiteral("DatoQso"), 19, 20);
}

// The four fields go at the end: the contest editor copies a row by position
// and writes the new contest's number into field 0, which must stay NumeroOrden.
PasoEsquema creaCamposAsistidoCabrillo()
{
    return anadeCampos(QStringLiteral("CreaCamposAsistidoCabrillo"), BaseEsquema::Concursos,
                       QStringLiteral("ResumenCabrillo"),
                       textos(20, {QStringLiteral("Asistido"), QStringLiteral("Estacion"), QStringLiteral("Tx"),
                                   QStringLiteral("Time")}));
}

PasoEsquema creaCamposOffTimeCabrillo()
{
    return anadeCampos(QStringLiteral("CreaCamposOffTimeCabrillo"), BaseEsquema::Concursos,
                       QStringLiteral("ResumenCabrillo"),
                       textos(15, {QStringLiteral("OffTimeInicio1"), QStringLiteral("OffTimeInicio2"),
                                   QStringLiteral("OffTimeInicio3"), QStringLiteral("OffTimeFinal1"),
                                   QStringLiteral("OffTimeFinal2"), QStringLiteral("OffTimeFinal3")}));
}

} // namespace

// The data folder's report store as the program ships it: a folder made by
// an earlier version prints with this version's templates (the summary
// sheet's total row, say). A template the shipped store does not name stays.
static PasoEsquema actualizaAlmacenInformes()
{
    const auto enviado = [] {
        return db::Database::open(db::plantilla(QString::fromLatin1(informes::kAlmacenInformes)),
                                  db::OpenMode::ReadOnly);
    };
    return {QStringLiteral("ActualizaInformes"), BaseEsquema::Informes,
            [=](db::Database &b) {
                db::Database e = enviado();
                return informes::informesDesfasados(b, e).isEmpty();
            },
            [=](db::Database &b, const RutasEsquema &) {
                db::Database e = enviado();
                informes::actualizaInformes(b, e, informes::informesDesfasados(b, e));
            }};
}

// Municip.mdb of an older layout kept each town's municipality in Codigo,
// so that no town could be told from a municipality: the municipality a town
// belongs to moves to CodigoMunicipio, and only a municipality's own town row
// (same province, code and name as its Municipios row) keeps its code.
static PasoEsquema creaCampoCodigoMunicipio()
{
    const QString tabla = QStringLiteral("Poblaciones");
    const QString campo = QStringLiteral("CodigoMunicipio");
    return {QStringLiteral("CreaCampoCodigoMunicipio"), BaseEsquema::Municipios,
            [=](db::Database &b) { return tieneCampo(b, tabla, campo); },
            [=](db::Database &b, const RutasEsquema &) {
                const QString t = exigeTabla(b, tabla);
                b.appendField(t, texto(campo, 5));
                b.execute(QStringLiteral("UPDATE %1 SET CodigoMunicipio = COALESCE(Codigo, '')").arg(t));
                b.execute(QStringLiteral("UPDATE %1 SET Codigo = '' WHERE COALESCE(Codigo, '') <> '' AND NOT EXISTS "
                                         "(SELECT 1 FROM %2 AS m WHERE m.Codigo = %1.Codigo AND "
                                         "m.Municipio = %1.Poblacion AND m.Prov = %1.Prov)")
                              .arg(t, exigeTabla(b, QStringLiteral("Municipios"))));
            },
            {{{tabla, {campo}}}, {}, {}}};
}

std::vector<PasoEsquema> pasosPrimeraActivacion(const CorreccionesEstaciones &fichas)
{
    const BaseEsquema L = BaseEsquema::Libro;
    const BaseEsquema C = BaseEsquema::Concursos;
    const QString listado = QStringLiteral("ListadoEtiquetasQsl");
    const QString datos = QStringLiteral("DatosEtiquetasQsl");

    std::vector<PasoEsquema> p{
        creaTabla(QStringLiteral("VerificaTablasConcurso (ListaEspeciales)"), C, QStringLiteral("ListaEspeciales"),
                  listaEspeciales()),
        creaTabla(QStringLiteral("VerificaTablasConcurso (ResumenCabrillo)"), C, QStringLiteral("ResumenCabrillo"),
                  resumenCabrillo()),
        // Each table of a two-table step answers to its own marker.
        ampliaCampo(QStringLiteral("AmpliaCamposEtiquetasQsl (ListadoEtiquetasQsl)"), L, listado,
                    QStringLiteral("DatoQso"), 19, 20),
        anadeCampos(QStringLiteral("AmpliaCamposEtiquetasQsl (DatosEtiquetasQsl)"), L, datos,
                    {texto(QStringLiteral("DatoManager"), 10)}),
        ampliaCampo(QStringLiteral("CreaCampoDatoModo (ListadoEtiquetasQsl)"), L, listado, QStringLiteral("DatoModo"), 5, 6),
        ampliaCampo(QStringLiteral("CreaCampoDatoModo (DatosEtiquetasQsl)"), L, datos, QStringLiteral("DatoModo"), 5, 6),
        anadeCampos(QStringLiteral("CreaCamposSatelite"), L, QStringLiteral("LibroGuardia"),
                    {texto(QStringLiteral("Pueblo"), 48), texto(QStringLiteral("Satelite"), 10),
                     texto(QStringLiteral("EntradaSat"), 6), texto(QStringLiteral("SalidaSat"), 6)}),
        ampliaCampo(QStringLiteral("CreaCampoDatoBanda (ListadoEtiquetasQsl)"), L, listado, QStringLiteral("DatoBanda"), 21, 22),
        ampliaCampo(QStringLiteral("CreaCampoDatoBanda (DatosEtiquetasQsl)"), L, datos, QStringLiteral("DatoBanda"), 21, 22),
        anadeCampos(QStringLiteral("CreaCamposPorDiaPorModo"), C, QStringLiteral("Concursos"),
                    campos(FieldType::YesNo,
                           {QStringLiteral("CadaDia"), QStringLiteral("CadaModo"), QStringLiteral("PaisPorDia"),
                            QStringLiteral("PrefijoPorDia"), QStringLiteral("ProvPorDia"),
                            QStringLiteral("DistritoPorDia"), QStringLiteral("CqPorDia"),
                            QStringLiteral("SufijoPorDia"), QStringLiteral("OtrosPorDia"),
                            QStringLiteral("PaisPorModo"), QStringLiteral("PrefijoPorModo"),
                            QStringLiteral("ProvPorModo"), QStringLiteral("DistritoPorModo"),
                            QStringLiteral("CqPorModo"), QStringLiteral("SufijoPorModo"),
                            QStringLiteral("OtrosPorModo")})),
        actualizaQslUsuarioConNota(),
        completaQslUsuario(),
        mueveApartadoQslUsuario(),
        anadeCampos(QStringLiteral("CreaCampoOpcionQsl"), L, QStringLiteral("Control"),
                    {de(QStringLiteral("OpcionQsl"), FieldType::Integer)}),
        ampliaCampo(QStringLiteral("AmpliaDatoQsoListado"), L, listado, QStringLiteral("DatoQso"), 20, 25),
        anadeCampos(QStringLiteral("AmpliaLineasEtiqueta"), L, listado, lineasEtiqueta(1, 6, 50)),
        anadeCampos(QStringLiteral("CreaCampoEstacionBaseEtiquetas"), L, datos,
                    {texto(QStringLiteral("EstacionBase"), 16)}),
        anadeCampos(QStringLiteral("CreaCampoPaisDirecciones"), L, QStringLiteral("DatosDirecciones"),
                    {texto(QStringLiteral("Pais"), 20)}),
    };
    for (PasoEsquema &e : pasosTablasEtiquetas(etiquetas::ClaseEtiqueta::Qsl))
        p.push_back(std::move(e));
    for (PasoEsquema &e : pasosTablasEtiquetas(etiquetas::ClaseEtiqueta::Direcciones))
        p.push_back(std::move(e));
    p.insert(p.end(), {
        anadeCampos(QStringLiteral("CreaCamposIndicativosCabrillo"), C, QStringLiteral("ResumenCabrillo"),
                    campos(FieldType::Integer,
                           {QStringLiteral("MiIndicativo"), QStringLiteral("MiRst"), QStringLiteral("MiNumero"),
                            QStringLiteral("MisLetras"), QStringLiteral("SuIndicativo"), QStringLiteral("SuRst"),
                            QStringLiteral("SuNumero"), QStringLiteral("SusLetras")})),
        rehaceLineasEtiqueta(),
        anadeCampos(QStringLiteral("CreaCampoLinea7Etiqueta"), L, listado, lineasEtiqueta(7, 7, 60)),
    });
    for (PasoEsquema &e : pasosTablasEtiquetas(etiquetas::ClaseEtiqueta::VariosQso))
        p.push_back(std::move(e));
    p.insert(p.end(), {
        anadeCampos(QStringLiteral("CreaCampoDatoNumQso (ListadoEtiquetasQsl)"), L, listado,
                    {de(QStringLiteral("DatoNumQso"), FieldType::Long)}),
        anadeCampos(QStringLiteral("CreaCampoDatoNumQso (DatosEtiquetasQsl)"), L, datos,
                    {de(QStringLiteral("DatoNumQso"), FieldType::Long)}),
        anadeCampos(QStringLiteral("CreaCamposLocatorCabrillo"), C, QStringLiteral("ResumenCabrillo"),
                    campos(FieldType::Integer, {QStringLiteral("MiLocator"), QStringLiteral("SuLocator"),
                                                QStringLiteral("LocatorEnv"), QStringLiteral("LocatorRec")})),
        ampliaCampo(QStringLiteral("AmpliaCampoCategoriaCabrillo"), C, QStringLiteral("ResumenCabrillo"),
                    QStringLiteral("Categoria"), 20, 64),
        anadeCampos(QStringLiteral("CreaCamposRstUser"), L, QStringLiteral("Banda"),
                    campos(FieldType::YesNo, {QStringLiteral("RstUser1"), QStringLiteral("RstUser2"),
                                              QStringLiteral("RstUser3"), QStringLiteral("RstUser4")})),
        anadeCampos(QStringLiteral("CreaCampoLibroPrincipal"), L, QStringLiteral("Control"),
                    {texto(QStringLiteral("LibroPrincipal"), 10)}),
        anadeCampos(QStringLiteral("CreaCampoIndicativoPropio"), L, QStringLiteral("LibroGuardia"),
                    {texto(QStringLiteral("IndicativoPropio"), 10)}),
        verificaLibrosGuardia(),
        verificaTablaIndicativosPropios(),
    });
    for (const FichaVaciada &f : fichas.vaciadas)
        p.push_back(vaciaFicha(f));
    for (const FichaCorregida &f : fichas.corregidas)
        p.push_back(corrigeFicha(f));
    p.push_back(creaCamposModosUsuario());
    p.push_back(ampliaDatoQsoDatos());
    p.push_back(creaCamposAsistidoCabrillo());
    p.push_back(creaCamposOffTimeCabrillo());
    p.push_back(anadeIndicativosEnteros());
    p.push_back(actualizaAlmacenInformes());
    p.push_back(creaCampoCodigoMunicipio());
    return p;
}

static std::vector<FieldInfo> memoriasCat()
{
    std::vector<FieldInfo> c;
    for (int n = 1; n <= 12; ++n)
        c.push_back(FieldInfo::text(QStringLiteral("MemCat%1").arg(n), 10, true));
    return c;
}

// The digital modes' settings: the table with its default row, and later
// in the same run the second bank of memories.
static PasoEsquema creaTablaMemoriasDigitales()
{
    return {QStringLiteral("CreaTablaMemoriasDigitales"), BaseEsquema::Libro,
            [](db::Database &b) { return nombreTabla(b, kTablaDigital).has_value(); },
            [](db::Database &b, const RutasEsquema &) { CreaTablaMemoriasDigitales(b); },
            {{}, {}, {kTablaDigital}}};
}

static PasoEsquema creaSegundoJuegoMemoriasDigitales()
{
    return {QStringLiteral("CreaSegundoJuegoMemoriasDigitales"), BaseEsquema::Libro,
            [](db::Database &b) { return SegundoJuegoPresente(b); },
            [](db::Database &b, const RutasEsquema &) { CreaSegundoJuegoMemoriasDigitales(b); }};
}

// A step of the contest editor, done once `marcador` exists in `tabla` under
// exactly that name.
static PasoEsquema pasoEditor(const QString &nombre, const QString &tabla, const QString &marcador,
                              std::function<void(db::Database &)> accion, db::Actualizaciones cambios)
{
    return {nombre, BaseEsquema::Concursos,
            [=](db::Database &b) {
                if (b.tableNamed(tabla).isEmpty())
                    throw db::Error(db::Error::ItemNotFound, QStringLiteral("Falta la tabla %1").arg(tabla));
                return b.hasField(tabla, marcador);
            },
            [=](db::Database &b, const RutasEsquema &) { accion(b); }, std::move(cambios)};
}

std::vector<PasoEsquema> pasosEditorConcursos()
{
    const QString especiales = QStringLiteral("ListaEspeciales");
    const QString concursos = QStringLiteral("Concursos");
    db::Actualizaciones modos;
    QStringList nuevos, viejos;
    for (int i = 5; i <= 10; ++i)
        nuevos << QStringLiteral("ModoNuevoUser%1").arg(i);
    for (int i = 6; i <= 10; ++i)
        viejos << QStringLiteral("ModoUser%1").arg(i);
    modos.anadidas.push_back({concursos, nuevos, viejos});
    return {
        pasoEditor(QStringLiteral("CreaCampoBandaEspeciales"), especiales, QStringLiteral("Banda"),
                   [=](db::Database &b) { b.appendField(especiales, texto(QStringLiteral("Banda"), 6)); },
                   {{{especiales, {QStringLiteral("Banda")}}}, {}, {}}),
        pasoEditor(QStringLiteral("CreaCampoPuntosRefEspeciales"), especiales, QStringLiteral("PuntosRef"),
                   [=](db::Database &b) { b.appendField(especiales, texto(QStringLiteral("PuntosRef"), 6)); },
                   {{{especiales, {QStringLiteral("PuntosRef")}}}, {}, {}}),
        pasoEditor(QStringLiteral("CreaCamposLiteral"), concursos, QStringLiteral("LiteralFijo"),
                   [=](db::Database &b) {
                       b.appendField(concursos, de(QStringLiteral("LiteralFijo"), FieldType::YesNo));
                       b.appendField(concursos, de(QStringLiteral("LiteralVariable"), FieldType::YesNo));
                   },
                   {{{concursos, {QStringLiteral("LiteralFijo"), QStringLiteral("LiteralVariable")}}}, {}, {}}),
        pasoEditor(QStringLiteral("CreaCamposModoNuevoUser"), concursos, QStringLiteral("ModoNuevoUser5"),
                   [=](db::Database &b) {
                       for (int i = 6; i <= 10; ++i) {
                           const QString viejo = QStringLiteral("ModoUser%1").arg(i);
                           for (const FieldInfo &f : b.fields(concursos))
                               if (f.name.compare(viejo, Qt::CaseInsensitive) == 0) {
                                   b.deleteField(concursos, f.name);
                                   break;
                               }
                       }
                       for (int i = 5; i <= 10; ++i)
                           b.appendField(concursos, texto(QStringLiteral("ModoNuevoUser%1").arg(i), 2));
                   },
                   modos),
    };
}

db::Actualizaciones actualizacionesDe(BaseEsquema base)
{
    // The steps' lists, read once: their layouts are fixed.
    static const std::vector<std::pair<BaseEsquema, db::Actualizaciones>> todas = [] {
        std::vector<std::pair<BaseEsquema, db::Actualizaciones>> t;
        for (const auto &lista : {pasosPrimeraActivacion(), pasosCadaActivacion(), pasosEditorConcursos()})
            for (const PasoEsquema &p : lista)
                t.push_back({p.base, p.cambios});
        // The tables other parts of the program make in a book's files the
        // first time they need them.
        t.push_back({BaseEsquema::Libro, {{}, {}, {QStringLiteral("BandaCq")}}});
        t.push_back({BaseEsquema::Concursos, {{}, {}, {QStringLiteral("ConfiguracionCw")}}});
        return t;
    }();
    db::Actualizaciones a;
    for (const auto &[b, cambios] : todas)
        if (b == base)
            a.anade(cambios);
    return a;
}

std::vector<PasoEsquema> pasosCadaActivacion()
{
    return {
        creaCamposModosUsuario(),
        ampliaDatoQsoDatos(),
        creaTablaMemoriasDigitales(),
        creaCamposAsistidoCabrillo(),
        creaCamposOffTimeCabrillo(),
        creaSegundoJuegoMemoriasDigitales(),
        anadeCampos(QStringLiteral("CreaCamposTransverter"), BaseEsquema::Libro, QStringLiteral("Banda"),
                    campos(FieldType::Integer,
                           {QStringLiteral("IndiceTransverterDe"), QStringLiteral("IndiceTransverterA")})),
        // Host of the web callsign look-up (empty: not configured), empty
        // by default as the template defines it.
        [] {
            const FieldInfo campo = FieldInfo::text(QStringLiteral("ServidorConsultaWeb"), 100, true);
            PasoEsquema p = anadeCampos(QStringLiteral("CreaCampoServidorConsultaWeb"), BaseEsquema::Libro,
                                        QStringLiteral("Control"), {campo});
            p.accion = [campo](db::Database &b, const RutasEsquema &) {
                const QString t = exigeTabla(b, QStringLiteral("Control"));
                if (!tieneCampo(b, t, campo.name))
                    b.appendField(t, campo, QString());
            };
            return p;
        }(),
        // The rig memories of the rig database (only MemCat1 is looked for).
        anadeCampos(QStringLiteral("CreaCamposMemoriasCat"), BaseEsquema::Cat, QStringLiteral("Control"), memoriasCat()),
        anadePaisDxcc({QStringLiteral("4W"), QStringLiteral("TIMOR EAST"), QStringLiteral("-9"),
                       QStringLiteral("126"), QStringLiteral("28"), QStringLiteral("54"), QStringLiteral("OC"), false}),
        anadePaisDxcc({QStringLiteral("E7"), QStringLiteral("BOSNIA-HERZEGOVINA"), QStringLiteral("44,587"),
                       QStringLiteral("18,67"), QStringLiteral("15"), QStringLiteral("28"), QStringLiteral("EU"), true}),
    };
}

} // namespace shell
