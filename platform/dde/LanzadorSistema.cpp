#include "platform/dde/LanzadorSistema.h"

#include "platform/dde/EnlaceDde.h"
#include "platform/dde/Registro.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace dde {

LanzadorSistema::LanzadorSistema(const QString &carpetaPrograma, int tiempoActivacion)
    : carpeta_(QFileInfo(carpetaPrograma).canonicalFilePath()), tiempoActivacion_(tiempoActivacion)
{
}

QString LanzadorSistema::ruta(const QString &programa) const
{
    if (carpeta_.isEmpty() || programa.isEmpty() || programa.contains(QLatin1Char('/'))
        || programa.contains(QLatin1Char('\\')) || programa == QLatin1String(".")
        || programa == QLatin1String(".."))
        return {};

    QStringList nombres{programa};
    if (programa.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        nombres << programa.chopped(4);

    const QDir carpeta(carpeta_);
    const QStringList presentes = carpeta.entryList(QDir::Files);
    for (const QString &nombre : std::as_const(nombres)) {
        for (const QString &presente : presentes) {
            if (presente.compare(nombre, Qt::CaseInsensitive) != 0)
                continue;
            const QFileInfo archivo(carpeta.filePath(presente));
            const QString real = archivo.canonicalFilePath();
            if (real.isEmpty() || QFileInfo(real).path() != carpeta_)
                continue; // a link that leads out of the folder
            if (archivo.isFile() && archivo.isExecutable())
                return real;
        }
    }
    return {};
}

bool LanzadorSistema::existe(const QString &programa) const
{
    return !ruta(programa).isEmpty();
}

bool LanzadorSistema::arranca(const QString &programa, const QStringList &argumentos, FormaVentana forma)
{
    const QString archivo = ruta(programa);
    if (archivo.isEmpty()) {
        qCInfo(lcDde) << "No se arranca" << programa << ": no está en la carpeta del programa";
        return false;
    }
    QProcess proceso;
    proceso.setProgram(archivo);
    proceso.setArguments(argumentos);
    proceso.setWorkingDirectory(carpeta_);
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kVariableVentana), TextoEstadoVentana(forma.estado));
    entorno.insert(QString::fromLatin1(kVariableFoco), TextoFoco(forma.foco));
    proceso.setProcessEnvironment(entorno);
    const bool arrancado = proceso.startDetached();
    if (!arrancado)
        qCWarning(lcDde) << "No se pudo arrancar" << archivo << proceso.errorString();
    return arrancado;
}

Resultado LanzadorSistema::activa(const QString &titulo)
{
    return EnlaceDde::activa(titulo, tiempoActivacion_);
}

} // namespace dde
