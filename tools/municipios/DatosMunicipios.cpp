#include "tools/municipios/DatosMunicipios.h"

#include "tools/municipios/NombresMunicipios.h"

#include "callsigns/Codificador.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringConverter>
#include <QTextStream>

namespace municipios {

namespace {

// Size of the name fields in Municip.sql.
constexpr int largoNombre = 50;

void compruebaGrados(const QString &texto, double limite, const QString &donde, const char *que)
{
    static const QRegularExpression forma(QStringLiteral("^-?\\d{1,3}(\\.\\d+)?$"));
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (!forma.match(texto).hasMatch() || !ok || v < -limite || v > limite)
        throw ErrorDatos(QStringLiteral("%1: %2 no válida: \"%3\"").arg(donde, QLatin1String(que), texto));
}

} // namespace

std::vector<Lugar> leeLugares(const QString &fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ErrorDatos(QStringLiteral("No se puede leer %1: %2").arg(fichero, f.errorString()));
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);

    static const QRegularExpression codigoValido(QStringLiteral("^\\d{5}$"));
    std::vector<Lugar> out;
    int linea = 0;
    bool cabecera = true;
    while (!in.atEnd()) {
        const QString texto = in.readLine();
        ++linea;
        if (cabecera) {
            cabecera = false;
            continue;
        }
        if (texto.isEmpty())
            continue;
        const QString donde = QStringLiteral("%1:%2").arg(fichero).arg(linea);
        const QStringList c = texto.split(QLatin1Char('\t'));
        if (c.size() < 5)
            throw ErrorDatos(QStringLiteral("%1: faltan columnas").arg(donde));
        Lugar l{c[0], c[1], c[2], c[3], c[4]};
        const int p = l.prov.toInt();
        if (l.prov.size() != 2 || p < 1 || p > 52)
            throw ErrorDatos(QStringLiteral("%1: provincia no válida: \"%2\"").arg(donde, l.prov));
        if (!codigoValido.match(l.codigo).hasMatch() || !l.codigo.startsWith(l.prov))
            throw ErrorDatos(QStringLiteral("%1: código no válido para la provincia %2: \"%3\"")
                                 .arg(donde, l.prov, l.codigo));
        if (nombreAlmacenado(l.nombre).isEmpty())
            throw ErrorDatos(QStringLiteral("%1: nombre vacío").arg(donde));
        compruebaGrados(l.latitud, 90, donde, "latitud");
        compruebaGrados(l.longitud, 180, donde, "longitud");
        out.push_back(l);
    }
    if (cabecera)
        throw ErrorDatos(QStringLiteral("%1 está vacío").arg(fichero));
    return out;
}

QString gradosAlmacenados(const QString &grados)
{
    QString t = grados;
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

Recuento grabaMunicipios(db::Database &base, const std::vector<Lugar> &municipios,
                         const std::vector<Lugar> &lugares)
{
    Recuento r;
    // Stored town names per province, to keep them unique there.
    QHash<QString, QSet<QString>> pueblos;
    QSet<QString> codigos;

    // `propia`: the municipality's own row, which carries its code; every
    // other town has an empty code and its municipality's in CodigoMunicipio.
    auto poblacion = [&](const QString &nombre, const Lugar &l, bool propia) {
        if (nombre.size() > largoNombre)
            throw ErrorDatos(QStringLiteral("Nombre de más de %1 letras: %2").arg(largoNombre).arg(nombre));
        QSet<QString> &ya = pueblos[l.prov];
        if (ya.contains(nombre))
            return;
        ya.insert(nombre);
        const QString codigo = callsigns::codificaInverso(l.codigo);
        base.execute(QStringLiteral("INSERT INTO Poblaciones (Poblacion, Codigo, Prov, Latitud, Longitud, "
                                    "CodigoMunicipio) VALUES (?, ?, ?, ?, ?, ?)"),
                     {callsigns::codifica(nombre), propia ? codigo : QString(), l.prov,
                      gradosAlmacenados(l.latitud), gradosAlmacenados(l.longitud), codigo});
        ++r.poblaciones;
    };

    base.beginTrans();
    try {
        QHash<QString, QSet<QString>> nombresMun;
        std::vector<QStringList> formas;
        formas.reserve(municipios.size());
        for (const Lugar &m : municipios) {
            if (codigos.contains(m.codigo))
                throw ErrorDatos(QStringLiteral("Municipio repetido: %1").arg(m.codigo));
            codigos.insert(m.codigo);
            formas.push_back(formasIne(m.nombre));
            if (formas.back().isEmpty())
                throw ErrorDatos(QStringLiteral("Municipio sin nombre: %1").arg(m.codigo));
            const QString nombre = formas.back().first();
            if (nombresMun[m.prov].contains(nombre))
                throw ErrorDatos(QStringLiteral("Dos municipios de la provincia %1 se llaman %2")
                                     .arg(m.prov, nombre));
            nombresMun[m.prov].insert(nombre);
            base.execute(QStringLiteral("INSERT INTO Municipios (Municipio, Codigo, Prov, Latitud, Longitud) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {callsigns::codifica(nombre), callsigns::codificaInverso(m.codigo), m.prov,
                          gradosAlmacenados(m.latitud), gradosAlmacenados(m.longitud)});
            ++r.municipios;
        }
        for (size_t i = 0; i < municipios.size(); ++i)
            poblacion(formas[i].first(), municipios[i], true);
        for (size_t i = 0; i < municipios.size(); ++i)
            for (qsizetype k = 1; k < formas[i].size(); ++k)
                poblacion(formas[i][k], municipios[i], false);
        for (const Lugar &l : lugares) {
            if (!codigos.contains(l.codigo))
                throw ErrorDatos(QStringLiteral("El lugar %1 es de un municipio que no está en la lista: %2")
                                     .arg(l.nombre, l.codigo));
            for (const QString &nombre : formasLugar(l.nombre))
                poblacion(nombre, l, false);
        }
        base.commitTrans();
    } catch (...) {
        base.rollback();
        throw;
    }
    return r;
}

} // namespace municipios
