#include "qso/Satelites.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>

namespace qso {

const std::array<Satelite, 10> &TablaSatelites()
{
    static const std::array<Satelite, 10> tabla{{
        {"AO7", "432", "SSB", "144"},
        {"AO51", "144", "FM", "432"},
        {"VO52", "432", "SSB", "144"},
        {"AO27", "144", "FM", "432"},
        {"FO29", "144", "SSB", "432"},
        {"FO20", "144", "SSB", "432"},
        {"SO50", "144", "FM", "432"},
        {"RS22", "432", "FM", "2400"},
        {"ISS", "432", "FM", "144"},
        {"AO16", "144", "FM", "432"},
    }};
    return tabla;
}

QString LeeSateliteGuardado(const QString &fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray linea = f.readLine();
    while (linea.endsWith('\n') || linea.endsWith('\r'))
        linea.chop(1);
    return QString::fromLatin1(linea);
}

bool GuardaSateliteFichero(const QString &fichero, const QString &nombre)
{
    QFile::remove(fichero);
    QFile f(fichero);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = nombre.toLatin1() + "\r\n";
    return f.write(bytes) == bytes.size();
}

void GuardaIndiceTransverter(const QString &rutaLibro, const QString &campo, int indice)
{
    db::Database base = db::Database::open(rutaLibro);
    db::Recordset banda = base.openTable(QStringLiteral("Banda"));
    if (banda.eof())
        banda.addNew();
    else
        banda.edit();
    banda.setValue(campo, indice);
    banda.update();
}

IndicesTransverter &IndicesTransverterActuales()
{
    static IndicesTransverter indices;
    return indices;
}

bool EligeTransverter(const QString &rutaLibro, bool de, int indice)
{
    int &actual = de ? IndicesTransverterActuales().de : IndicesTransverterActuales().a;
    if (indice == actual)
        return false;
    GuardaIndiceTransverter(rutaLibro, de ? QStringLiteral("IndiceTransverterDe") : QStringLiteral("IndiceTransverterA"),
                            indice);
    actual = indice;
    return true;
}

} // namespace qso
