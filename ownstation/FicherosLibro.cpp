#include "ownstation/FicherosLibro.h"

#include "callsigns/Indicativo.h"
#include "shell/RegistroLibros.h"

#include "platform/db/Plantillas.h"

#include <QDir>
#include <QFileInfo>

namespace ownstation {

const std::array<FicheroLibro, 4> &ficherosLibro()
{
    static const std::array<FicheroLibro, 4> f{{
        {&shell::Rutas::RutaLibro, QStringLiteral("KzLXX01"), QStringLiteral("KzLXX01.Mdb"),
         QStringLiteral("Se ha encontrado un Libro de %1 de una instalación anterior."),
         QStringLiteral("¿Quiere conservarlo?"),
         QStringLiteral("  .- Si pulsa SI se conservará el Libro anterior"),
         QStringLiteral("  .- Si pulsa NO se creará un Libro vacio y perderá los datos anteriores")},
        {&shell::Rutas::RutaPaises, QStringLiteral("KzPXX02"), QStringLiteral("KzPXX02.Mdb"),
         QStringLiteral("Se ha encontrado una Base de Países de %1 de una instalación anterior."),
         QStringLiteral("¿Quiere conservarla?"),
         QStringLiteral("  .- Si pulsa SI se conservarán los datos anteriores."),
         QStringLiteral("  .- Si pulsa NO se creará una nueva Base de Países y perderán los datos anteriores")},
        {&shell::Rutas::RutaDiplomas, QStringLiteral("KzDXX03"), QStringLiteral("KzDX003.Mdb"),
         QStringLiteral("Se ha encontrado una Base de configuración de Diplomas de %1 de una instalación anterior."),
         QStringLiteral("¿Quiere conservarla?"),
         QStringLiteral("  .- Si pulsa SI se conservarán los datos anteriores"),
         QStringLiteral("  .- Si pulsa NO se creará una nueva Base de configuracion y perderá los datos anteriores")},
        {&shell::Rutas::RutaConcursos, QStringLiteral("KzCXX04"), QStringLiteral("KzCXX04.Mdb"),
         QStringLiteral("Se ha encontrado una Base de configuración de Concursos de %1 de una instalación anterior."),
         QStringLiteral("¿Quiere conservarla?"),
         QStringLiteral("  .- Si pulsa SI se conservarán los datos anteriores"),
         QStringLiteral("  .- Si pulsa NO se creará una nueva Base de configuracion y perderá los datos anteriores")},
    }};
    return f;
}

QString plantillaDeFichero(const QString &nombre)
{
    const auto igual = [&nombre](const QString &otro) { return nombre.compare(otro, Qt::CaseInsensitive) == 0; };
    const shell::Rutas deLibro = shell::rutasLibro(QString(), QStringLiteral("X"));
    const shell::Rutas porDefecto = shell::Rutas::porDefecto(QString());
    for (const FicheroLibro &f : ficherosLibro()) {
        // "LibroDe" of "LibroDeX.Mdb".
        const QString prefijo = QFileInfo(deLibro.*f.ruta).fileName().chopped(5);
        if ((nombre.startsWith(prefijo, Qt::CaseInsensitive) && nombre.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)
             && nombre.size() > prefijo.size() + 4)
            || igual(QFileInfo(porDefecto.*f.ruta).fileName()) || igual(f.copiaTrabajo))
            return db::plantilla(f.plantilla);
    }
    for (const QString &compartida : db::ficherosPorDefecto())
        if (igual(compartida))
            return db::plantilla(compartida);
    // The register, as the start makes it.
    if (igual(QFileInfo(shell::Rutas{}.registro()).fileName()))
        return shell::PlantillaRegistro();
    return {};
}

QString libroDeFichero(const QString &nombre)
{
    // "LibroDe" and ".Mdb" of "LibroDeX.Mdb".
    const QString modelo = QFileInfo(shell::rutasLibro(QString(), QStringLiteral("X")).RutaLibro).fileName();
    const QString prefijo = modelo.left(modelo.indexOf(QLatin1Char('X'))), sufijo = modelo.mid(prefijo.size() + 1);
    if (nombre.size() <= prefijo.size() + sufijo.size() || !nombre.startsWith(prefijo, Qt::CaseInsensitive)
        || !nombre.endsWith(sufijo, Qt::CaseInsensitive))
        return {};
    const QString libro = nombre.mid(prefijo.size(), nombre.size() - prefijo.size() - sufijo.size());
    return libroValido(libro) ? libro : QString();
}

QString preguntaConservar(const FicheroLibro &f, const QString &libro)
{
    return f.encontrado.arg(libro) + QStringLiteral("\n\n") + f.pregunta + QStringLiteral("\n\n") + f.lineaSi +
           QStringLiteral("\n") + f.lineaNo + QStringLiteral("\n");
}

QString carpetaBorrados(const QString &datos)
{
    return QDir(datos).filePath(QStringLiteral("LibrosBorrados"));
}

QString sello(const QDateTime &local)
{
    return local.toString(QStringLiteral("ddMMyy.HHmm"));
}

QString nombreBorrado(const QString &fichero, const QString &sello)
{
    return QFileInfo(fichero).fileName() + QLatin1Char('.') + sello;
}

QString libroDeIndicativo(const QString &indicativo)
{
    QString base = indicativo.trimmed();
    QString barra;
    callsigns::SeparaIndicativo(base, barra);
    return base;
}

bool libroValido(const QString &libro)
{
    return libro.size() <= 10 && shell::indicativoValidoParaLibro(libro);
}

} // namespace ownstation
