// Starting programs of the program folder and bringing up a family program's window.

#include "Comun.h"
#include "ServidorEnHilo.h"

#include "platform/dde/LanzadorSistema.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

void escribe(const QString &ruta, const QByteArray &contenido, bool ejecutable)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    f.close();
    if (ejecutable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// Writes each argument it gets on a line of "argumentos.txt" in its working folder.
const QByteArray kEco = "#!/bin/sh\n"
                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > argumentos.tmp\n"
                        "mv argumentos.tmp argumentos.txt\n";

// Writes how it was asked to show its window on "ventana.txt".
const QByteArray kVentana = "#!/bin/sh\n"
                            "printf '%s %s\\n' \"$KZ40_VENTANA\" \"$KZ40_FOCO\" > ventana.tmp\n"
                            "mv ventana.tmp ventana.txt\n";

// What a program of the folder wrote on `ruta`, once it is there; the file is removed.
QString leeSalida(const QString &ruta)
{
    QDeadlineTimer plazo(20000);
    while (!QFile::exists(ruta) && !plazo.hasExpired())
        QThread::msleep(20);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("(sin fichero)");
    const QString texto = QString::fromUtf8(f.readAll());
    f.close();
    f.remove();
    return texto;
}

class Lanzadores : public ConCarpetaPropia {
protected:
    void SetUp() override
    {
        ConCarpetaPropia::SetUp();
        ASSERT_TRUE(programa_.isValid());
        ASSERT_TRUE(fuera_.isValid());
        carpeta_ = programa_.path();
        escribe(carpeta_ + "/KzClusvar", kEco, true);
        escribe(carpeta_ + "/ClubKz.exe", kEco, true);
        escribe(carpeta_ + "/Notas.txt", "texto", false);
        escribe(carpeta_ + "/Ventana", kVentana, true);
        ASSERT_TRUE(QDir(carpeta_).mkdir("sub"));
        escribe(carpeta_ + "/sub/Oculto", kEco, true);
        escribe(fuera_.path() + "/Ajeno", kEco, true);
        ASSERT_TRUE(QFile::link(fuera_.path() + "/Ajeno", carpeta_ + "/Enlace"));
        ASSERT_TRUE(QFile::link(carpeta_ + "/KzClusvar", carpeta_ + "/Alias"));
    }
    QTemporaryDir programa_;
    QTemporaryDir fuera_;
    QString carpeta_;
};

} // namespace

TEST_F(Lanzadores, SoloProgramasDeLaCarpetaDelPrograma)
{
    dde::LanzadorSistema lanzador(carpeta_);
    const QString clusvar = QDir(carpeta_).canonicalPath() + "/KzClusvar";
    const struct {
        const char *nombre;
        QString ruta;
    } casos[] = {
        {"KzClusvar", clusvar},
        {"KzClusvar.Exe", clusvar}, // the original's name finds the program without extension
        {"KZCLUSVAR.exe", clusvar},
        {"clubkz.EXE", QDir(carpeta_).canonicalPath() + "/ClubKz.exe"},
        {"Alias", clusvar}, // a link that stays inside
        {"Enlace", {}},     // a link that leads out
        {"Notas.txt", {}},  // not executable
        {"Falta.exe", {}},
        {"sub/Oculto", {}},
        {"../Ajeno", {}},
        {"./KzClusvar", {}},
        {"..", {}},
        {"", {}},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(lanzador.ruta(c.nombre), c.ruta) << c.nombre;
        EXPECT_EQ(lanzador.existe(c.nombre), !c.ruta.isEmpty()) << c.nombre;
    }
    EXPECT_EQ(lanzador.ruta(fuera_.path() + "/Ajeno"), QString());
    EXPECT_EQ(lanzador.ruta("/bin/sh"), QString());
    EXPECT_FALSE(dde::LanzadorSistema(carpeta_ + "/no-existe").existe("KzClusvar"));
}

TEST_F(Lanzadores, LosArgumentosLleganTalCualSinPasarPorUnaShell)
{
    dde::LanzadorSistema lanzador(carpeta_);
    const QStringList argumentos{"a b", "$(touch pwned)", "; touch pwned2", "'\"`", "Ñandú*", ""};
    ASSERT_TRUE(lanzador.arranca("ClubKz.exe", argumentos));

    const QString salida = carpeta_ + "/argumentos.txt";
    QDeadlineTimer plazo(20000);
    while (!QFile::exists(salida) && !plazo.hasExpired())
        QThread::msleep(20);
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), argumentos.join('\n') + '\n');
    EXPECT_FALSE(QFile::exists(carpeta_ + "/pwned"));
    EXPECT_FALSE(QFile::exists(carpeta_ + "/pwned2"));

    EXPECT_FALSE(lanzador.arranca("Falta.exe"));
    EXPECT_FALSE(lanzador.arranca("Enlace"));
    EXPECT_FALSE(lanzador.arranca("Notas.txt"));
    EXPECT_FALSE(QFile::exists(fuera_.path() + "/argumentos.txt"));
}

TEST_F(Lanzadores, LaFormaDeLaVentanaLlegaEnElEntorno)
{
    dde::LanzadorSistema lanzador(carpeta_);
    const QString salida = carpeta_ + "/ventana.txt";
    const struct {
        dde::FormaVentana forma;
        const char *esperado;
    } casos[] = {
        {{}, "normal 1\n"},
        {{dde::EstadoVentana::Maximizada, true}, "maximizada 1\n"},
        {{dde::EstadoVentana::Normal, false}, "normal 0\n"},
        {{dde::EstadoVentana::Minimizada, false}, "minimizada 0\n"},
    };
    // Even when Kz40 itself was started with other values.
    qputenv(dde::kVariableVentana, "minimizada");
    for (const auto &c : casos) {
        ASSERT_TRUE(lanzador.arranca("Ventana", {}, c.forma));
        EXPECT_EQ(leeSalida(salida), QString::fromLatin1(c.esperado));
    }
    qunsetenv(dde::kVariableVentana);
}

TEST_F(Lanzadores, ActivarUnaVentanaEsUnaPeticionPorElEnlace)
{
    dde::LanzadorSistema lanzador(carpeta_);
    EXPECT_EQ(lanzador.activa("KzClusvar"), dde::Resultado::NoEjecuta);

    ServidorEnHilo cluster("KzClusvar", {{"DxTopic", {{"DxItem", ""}}}});
    ASSERT_TRUE(cluster.escuchando()) << cluster.error().toStdString();
    EXPECT_EQ(lanzador.activa("KzClusvar"), dde::Resultado::Ok);
    EXPECT_EQ(cluster.activaciones(1), 1);
    EXPECT_EQ(lanzador.activa("Kz Clusvar"), dde::Resultado::Rechazado);
}
