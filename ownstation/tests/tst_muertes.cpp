// Kill -9 during the upkeep utilities. Renumbering, the statistics rebuild,
// repair, backup, restore and the creation of a book each run in a child
// process (kz40_muerte_hijo)
// on a book of KZ40_MUERTES_QSOS QSOs (2,000 unless set; the full size,
// 20,000, runs from tools/prueba-muertes.sh). A first run counts the child's
// writes to its files; then the child is stopped right before writes spread
// from the first to the last, before and after every write to a file the
// utility must never leave in part (the restore's safety copy), and once it
// has finished, and killed there with SIGKILL. Afterwards every database
// passes the integrity check (also when opened read-only, as the program's
// next reader may) and is row for row (byte for byte for files that are
// copied whole) as before the utility or as after it, never in between; and
// the program's next start leaves no work file of the utility behind. Each
// utility then runs again over what some of the kills left. A backup into a
// folder that holds an earlier backup leaves that one restorable until the
// new set is whole, then the new one.

#include "ownstation/CopiaSeguridad.h"
#include "qso/Avisador.h"
#include "shell/PasoEsquema.h"
#include "shell/RegistroLibros.h"

#include "platform/db/Database.h"
#include "platform/db/FicheroPrivado.h"
#include "platform/db/Mantenimiento.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kMuertes = 24;   // kill points per utility, spread over its writes

int qsosDelLibro()
{
    bool ok = false;
    const int n = qEnvironmentVariable("KZ40_MUERTES_QSOS").toInt(&ok);
    return ok && n > 0 ? n : 2000;
}

QByteArray resumen(const QByteArray &b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256);
}

QByteArray bytesDe(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? resumen(f.readAll()) : QByteArray("<falta>");
}

// Every row of every table, for "row for row as before or as after".
QByteArray filasDe(const QString &ruta)
{
    QByteArray todo;
    QDataStream out(&todo, QIODevice::WriteOnly);
    db::Database d = db::Database::open(ruta, db::OpenMode::ReadOnly);
    QStringList tablas = d.tableNames();
    tablas.sort();
    for (const QString &t : tablas) {
        out << t;
        for (const QVariantList &f : d.rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t)))
            out << f;
    }
    return resumen(todo);
}

bool esBase(const QString &nombre) { return nombre.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive); }

void copia(const QString &de, const QString &a)
{
    QFile::remove(a);
    ASSERT_TRUE(QFile::copy(de, a)) << de.toStdString();
    QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner);
}

// Answers Cancel to every retry, so that a restore from a medium that lacks a
// volume ends instead of asking again.
class SinReintentos : public qso::AvisadorGrabado {
public:
    using qso::AvisadorGrabado::mensaje;
    ui::Respuesta mensaje(const ui::Aviso &a) override
    {
        avisos.push_back(a);
        return a.botones == ui::Botones::AceptarCancelar ? ui::Respuesta::Cancelar : a.defecto;
    }
};

// The medium the child uses too: several volumes for the book (another
// room makes the earlier backup of the backup test).
class SoporteFijo : public ownstation::SoporteCopia {
public:
    explicit SoporteFijo(qint64 libres = 128 + 400'000) : libres_(libres) {}
    qint64 bytesLibres(const QString &) const override { return libres_; }
    bool presente(const QString &) const override { return true; }
    bool protegido(const QString &) const override { return false; }

private:
    qint64 libres_;
};

struct Desenlace {
    bool muerto = false;   // stopped at its write and killed
    int codigo = -1;       // exit code when it ended by itself
    long eventos = 0;
    QStringList traza;     // of a run not stopped: the file each write went to, in order
    QString salida;
};

// Runs the child on `raiz`, stopping it before its write `paraEn` (0: none).
Desenlace ejecuta(const QString &utilidad, const QString &raiz, long paraEn)
{
    Desenlace d;
    QTemporaryDir registro;
    const QByteArray salida = QFile::encodeName(registro.filePath("salida.txt"));
    std::vector<QByteArray> entorno;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "KZ40_PARA_EN=", 13) != 0)
            entorno.emplace_back(*e);
    entorno.push_back("KZ40_PARA_EN=" + QByteArray::number(qlonglong(paraEn)));
    std::vector<char *> envp;
    for (QByteArray &e : entorno)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray programa = QByteArrayLiteral(KZ40_HIJO), u = utilidad.toUtf8(), r = QFile::encodeName(raiz);
    char *argv[] = {programa.data(), u.data(), r.data(), nullptr};

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, salida.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&acciones, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, programa.constData(), &acciones, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    if (rc != 0) {
        d.salida = QStringLiteral("no se puede arrancar %1").arg(QString::fromLocal8Bit(programa));
        return d;
    }
    int estado = 0;
    waitpid(pid, &estado, WUNTRACED);
    if (WIFSTOPPED(estado)) {
        kill(pid, SIGKILL);
        waitpid(pid, &estado, 0);
        d.muerto = WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
    } else if (WIFEXITED(estado)) {
        d.codigo = WEXITSTATUS(estado);
    }
    QFile f(QFile::decodeName(salida));
    if (f.open(QIODevice::ReadOnly))
        d.salida = QString::fromLocal8Bit(f.readAll());
    const qsizetype i = d.salida.lastIndexOf(QLatin1String("EVENTOS "));
    if (i >= 0)
        d.eventos = d.salida.mid(i + 8).section(QLatin1Char('\n'), 0, 0).toLong();
    for (const QString &linea : d.salida.split(QLatin1Char('\n')))
        if (linea.startsWith(QLatin1String("TRAZA ")))
            d.traza << linea.section(QLatin1Char(' '), 2);
    return d;
}

// One line of the closing table.
struct Fila {
    QString utilidad;
    long escrituras = 0;
    int muertes = 0, antes = 0, despues = 0, entre = 0, diarios = 0, temporales = 0, reejecuciones = 0,
        reejecucionesBien = 0;
    int fallos = 0;   // a database not sound, neither as before nor as after, or a work file the start leaves
};
std::vector<Fila> g_tabla;

// The master copies every run starts from: the data folder with the book of
// N QSOs and its award references, the damaged copy of the book, the book
// as the backup of the restore holds it and as it is in the data folder.
struct Maestro {
    pruebas::CarpetaDatos datos;
    QTemporaryDir extra;
    int qsos = qsosDelLibro();
    QString danado() const { return extra.filePath("Danado.Mdb"); }
    // The register of books, with no book in it.
    QString registro() const { return shell::localizaRegistro(shell::Rutas::porDefecto(datos.ruta()).registro()); }
    QString posterior() const { return extra.filePath("Posterior.Mdb"); }
    QString volumenes() const { return extra.filePath("volumenes"); }
    // An earlier backup of the book, in its later state (posterior()), in
    // more and smaller volumes than the backup test writes.
    QString anteriores() const { return extra.filePath("anteriores"); }

    Maestro()
    {
        const QString libro = datos.fichero("Trevian.Mdb");
        QStringList bandas;
        {
            db::Database b = db::Database::open(libro, db::OpenMode::ReadOnly);
            const auto fila = b.rows("SELECT * FROM Banda");
            for (int i = 0; i < 14 && !fila.empty() && i < fila[0].size(); ++i)
                if (!fila[0][i].toString().isEmpty())
                    bandas << fila[0][i].toString();
        }
        if (bandas.isEmpty())
            bandas << "14";
        const QStringList indicativos = {"EA4ABC", "F5XYZ", "DL1AA", "G3ABC", "I2XYZ", "K1ABC", "JA1AA",
                                         "VK2AB", "PY2AA", "ZS6AB", "EA8AA", "CT1AB", "ON4AB", "OH2AB",
                                         "SM5AB", "LU1AA", "VE3AB", "UA3AB", "9A1AB", "HB9AB"};
        const QStringList modos = {"CW", "SSB", "FT8"};
        auto llena = [&](const QString &ruta, int desde, int cuantos) {
            db::Database b = db::Database::open(ruta);
            b.beginTrans();
            for (int i = desde; i < desde + cuantos; ++i) {
                const QDateTime fecha(QDate(2020, 1, 1).addDays((i * 37) % 1800), QTime());
                b.execute("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Barra, Banda, Modo, "
                          "NumeralEnviado, FechaReciboQsl, Notas) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {(i * 7919) % (qsos + 100) + 1, fecha,
                           QStringLiteral("%1:%2").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                           indicativos[i % indicativos.size()], i % 11 == 0 ? QVariant("/P") : QVariant(""),
                           bandas[i % bandas.size()], modos[i % modos.size()], QString::number(i % 500),
                           i % 3 == 0 ? QVariant(fecha.addDays(30)) : QVariant(),
                           QStringLiteral("QSO número %1 del libro de prueba").arg(i)});
            }
            b.commitTrans();
        };
        llena(libro, 0, qsos);
        {
            // Award references: to QSOs, to numbers no QSO has, and orphans
            // of an earlier renumbering.
            db::Database d = db::Database::open(datos.fichero("Diplomas.Mdb"));
            d.beginTrans();
            for (int i = 0; i < 300; ++i)
                d.execute("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (?, ?)",
                          {1 + i % 5, (i * 7919) % (qsos + 100) + 1});
            for (int i = 0; i < 20; ++i)
                d.execute("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (1, ?)", {qsos + 1000 + i});
            for (int i = 0; i < 10; ++i)
                d.execute("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (2, ?)", {-5 - i});
            d.commitTrans();
        }
        // The damaged copy: 300 bytes over a leaf page of LibroGuardia.
        QFile::copy(libro, danado());
        int pagina = 0;
        {
            db::Database b = db::Database::open(danado(), db::OpenMode::ReadOnly);
            const auto hojas = b.rows("SELECT pageno FROM dbstat WHERE name = 'LibroGuardia' AND pagetype = 'leaf' "
                                      "ORDER BY path");
            pagina = hojas[hojas.size() / 2][0].toInt();
        }
        {
            QFile f(danado());
            f.open(QIODevice::ReadWrite);
            f.seek(qint64(pagina - 1) * 4096 + 1500);
            f.write(QByteArray(300, '\xAB'));
        }
        // The restore: the medium holds the book; the data folder a later
        // state of it, with more QSOs.
        QDir().mkpath(volumenes());
        SinReintentos avisos;
        SoporteFijo soporte;
        ownstation::ServiciosCopia s;
        s.avisos = &avisos;
        s.soporte = &soporte;
        ownstation::SalvaFichero(libro, volumenes(), 4711, s);
        QFile::copy(libro, posterior());
        llena(posterior(), qsos, 100);
        shell::CreaBaseLibrosGuardia(shell::Rutas::porDefecto(datos.ruta()));
        QDir().mkpath(anteriores());
        QDir().mkpath(extra.filePath("antes"));
        QFile::copy(posterior(), extra.filePath("antes/Trevian.Mdb"));
        const SoporteFijo menor(128 + 150'000);
        s.soporte = &menor;
        ownstation::SalvaFichero(extra.filePath("antes/Trevian.Mdb"), anteriores(), 815, s);
    }
};
Maestro *g_maestro = nullptr;

class Muertes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { g_maestro = new Maestro; }
    static void TearDownTestSuite()
    {
        std::printf("\nMuertes con SIGKILL durante las utilidades (libro de %d QSO)\n", g_maestro->qsos);
        std::printf("%-14s %11s %8s %11s %13s %6s %10s %11s %12s %7s\n", "utilidad", "escrituras", "muertes",
                    "como antes", "como después", "entre", "diario", "temporales", "reejecución", "fallos");
        for (const Fila &f : g_tabla)
            std::printf("%-14s %11ld %8d %11d %13d %6d %10d %11d %9d/%-2d %7d\n", qPrintable(f.utilidad), f.escrituras,
                        f.muertes, f.antes, f.despues, f.entre, f.diarios, f.temporales, f.reejecucionesBien,
                        f.reejecuciones, f.fallos);
        delete g_maestro;
        g_maestro = nullptr;
    }

    // A run folder: datos/ with `ficheros` from the master (name -> source),
    // medio/ with the files of the folder `medio` (none when empty).
    static std::unique_ptr<QTemporaryDir> carpeta(const std::map<QString, QString> &ficheros, const QString &medio)
    {
        auto dir = std::make_unique<QTemporaryDir>();
        QDir(dir->path()).mkdir("datos");
        QDir(dir->path()).mkdir("medio");
        for (const auto &[nombre, origen] : ficheros)
            copia(origen, dir->filePath("datos/" + nombre));
        if (!medio.isEmpty())
            for (const QString &v : QDir(medio).entryList(QDir::Files))
                copia(QDir(medio).filePath(v), dir->filePath("medio/" + v));
        return dir;
    }

    // What a run left: the databases of datos/ must all be sound (those in
    // `excepto` may also be as they were); the state is "antes" or "después"
    // as `estado` tells from the files, or a failure.
    struct Prueba {
        QString utilidad;
        std::map<QString, QString> ficheros;
        QString medio;    // the folder whose files the medium holds at the start (empty: none)
        QString noSana;   // a file allowed to stay unsound when it is byte for byte the original
        // The state of a run folder's files; compared with the runs before and after.
        std::function<QByteArray(const QString &raiz)> estado;
        // Files of datos/ (by the start of their names) killed before and
        // after each of their writes.
        QString entero;
        QString titulo;   // of the line in the closing table, when not the utility's
        // Done once for good: a run over a state "after" is refused by
        // design (a book already registered), so it is not run again there.
        bool unaVez = false;
        // A third state some kills may leave, besides before and after
        // (empty: none); counted apart.
        QByteArray entre;
    };

    // Kill points: before writes spread from the first to the last of `n`,
    // before and after each write to a file whose name starts with
    // `entero`, and once the utility has returned. The last is asked as
    // kAlTerminar, not by its number: a run does not always make exactly as
    // many writes as the counted one (one more was seen on a loaded machine).
    static constexpr long kAlTerminar = -1;
    static std::vector<long> puntosDeMuerte(long n, const QStringList &traza, const QString &entero)
    {
        std::vector<long> puntos;
        for (int i = 0; i < kMuertes; ++i)
            puntos.push_back(1 + long((n - 1) * qint64(i) / (kMuertes - 1)));
        for (qsizetype k = 0; !entero.isEmpty() && k < traza.size(); ++k)
            if (traza[k].startsWith(entero))
                puntos.insert(puntos.end(), {long(k) + 1, long(k) + 2});
        std::erase_if(puntos, [n](long p) { return p > n; });
        std::sort(puntos.begin(), puntos.end());
        puntos.erase(std::unique(puntos.begin(), puntos.end()), puntos.end());
        puntos.push_back(kAlTerminar);
        return puntos;
    }

    // What the program's next start finds left of a killed utility in
    // `datos`, once its clean-up has run: files the run made that are
    // neither databases nor the journals SQLite keeps of the databases that
    // were there (those the next opening rolls back).
    static QStringList restosTrasArrancar(const QString &datos, const QStringList &iniciales)
    {
        ownstation::LimpiaRestosDeTrabajo(datos);
        QStringList restos;
        for (const QString &f : QDir(datos).entryList(QDir::Files | QDir::Hidden)) {
            if (iniciales.contains(f) || esBase(f))
                continue;
            const bool diario = std::any_of(iniciales.begin(), iniciales.end(), [&](const QString &b) {
                return esBase(b) && (f == b + QLatin1String("-journal") || f.startsWith(b + QLatin1String("-mj")));
            });
            if (!diario)
                restos << f;
        }
        return restos;
    }

    void mata(const Prueba &p)
    {
        Fila fila;
        fila.utilidad = p.titulo.isEmpty() ? p.utilidad : p.titulo;
        const auto antesDir = carpeta(p.ficheros, p.medio);
        const QByteArray antes = p.estado(antesDir->path());
        const auto completo = carpeta(p.ficheros, p.medio);
        const Desenlace calibra = ejecuta(p.utilidad, completo->path(), 0);
        ASSERT_EQ(calibra.codigo, 0) << calibra.salida.toStdString();
        const QByteArray despues = p.estado(completo->path());
        fila.escrituras = calibra.eventos;
        ASSERT_GE(calibra.eventos, 1);
        ASSERT_EQ(calibra.traza.size(), calibra.eventos);
        const std::vector<long> puntos = puntosDeMuerte(calibra.eventos, calibra.traza, p.entero);
        for (size_t i = 0; i < puntos.size(); ++i) {
            SCOPED_TRACE((puntos[i] == kAlTerminar
                              ? QStringLiteral("%1, muerte al terminar (%3 escrituras)")
                              : QStringLiteral("%1, muerte antes de la escritura %2 de %3"))
                             .arg(p.utilidad).arg(puntos[i]).arg(calibra.eventos).toStdString());
            const auto dir = carpeta(p.ficheros, p.medio);
            const QStringList inicialesDatos = QDir(dir->filePath("datos")).entryList(QDir::Files);
            const Desenlace d = ejecuta(p.utilidad, dir->path(), puntos[i]);
            if (!d.muerto) {
                ADD_FAILURE() << "the child was not killed: " << d.salida.toStdString();
                continue;
            }
            ++fila.muertes;
            bool diario = false, temporal = false;
            for (const QString &f : QDir(dir->filePath("datos")).entryList(QDir::Files))
                diario = diario || f.contains(QLatin1String("-journal")) || f.contains(QLatin1String("-mj"));
            fila.diarios += diario;
            bool bien = true;
            for (const QString &f : QDir(dir->filePath("datos")).entryList(QDir::Files)) {
                const QString ruta = dir->filePath("datos/" + f);
                if (!esBase(f) || db::isSound(ruta))
                    continue;
                if (f == p.noSana && bytesDe(ruta) == bytesDe(p.ficheros.at(f)))
                    continue;
                ADD_FAILURE() << f.toStdString() << " does not pass the integrity check";
                bien = false;
            }
            // Left beside the databases once they have been opened again.
            // Work files of the utility left beside the databases (SQLite's
            // journals aside: the next write reuses or removes them).
            for (const QString &f : QDir(dir->filePath("datos")).entryList(QDir::Files))
                temporal = temporal || (!inicialesDatos.contains(f) && !esBase(f) && !f.contains(QLatin1String("-journal"))
                                        && !f.contains(QLatin1String("-mj")));
            fila.temporales += temporal;
            const QStringList restos = restosTrasArrancar(dir->filePath("datos"), inicialesDatos);
            if (!restos.isEmpty()) {
                ADD_FAILURE() << "left after the next start: " << restos.join(' ').toStdString();
                bien = false;
            }
            const QByteArray ahora = p.estado(dir->path());
            if (ahora == antes)
                ++fila.antes;
            else if (ahora == despues)
                ++fila.despues;
            else if (!p.entre.isEmpty() && ahora == p.entre)
                ++fila.entre;
            else {
                ADD_FAILURE() << "neither as before nor as after";
                bien = false;
            }
            fila.fallos += !bien;
            // The utility runs again over what the kill left, and ends as a whole run does.
            if (i % 6 == 3 && !(p.unaVez && ahora == despues)) {
                ++fila.reejecuciones;
                const Desenlace otra = ejecuta(p.utilidad, dir->path(), 0);
                EXPECT_EQ(otra.codigo, 0) << otra.salida.toStdString();
                const QByteArray final = p.estado(dir->path());
                EXPECT_EQ(final, despues) << "run again after the kill";
                fila.reejecucionesBien += otra.codigo == 0 && final == despues;
            }
        }
        EXPECT_GE(fila.muertes, 20);
        EXPECT_EQ(fila.fallos, 0);
        g_tabla.push_back(fila);
    }
};

QString en(const QString &raiz, const QString &fichero) { return QDir(raiz).filePath("datos/" + fichero); }

} // namespace

TEST_F(Muertes, Renumeracion)
{
    mata({"renumera",
          {{"Trevian.Mdb", g_maestro->datos.fichero("Trevian.Mdb")},
           {"Diplomas.Mdb", g_maestro->datos.fichero("Diplomas.Mdb")}},
          {},
          {},
          [](const QString &r) { return filasDe(en(r, "Trevian.Mdb")) + filasDe(en(r, "Diplomas.Mdb")); }});
}

TEST_F(Muertes, Estadisticas)
{
    mata({"estadisticas",
          {{"Trevian.Mdb", g_maestro->datos.fichero("Trevian.Mdb")},
           {"Pelsor.Mdb", g_maestro->datos.fichero("Pelsor.Mdb")}},
          {},
          {},
          [](const QString &r) { return bytesDe(en(r, "Trevian.Mdb")) + filasDe(en(r, "Pelsor.Mdb")); }});
}

TEST_F(Muertes, Reparacion)
{
    const QString danado = g_maestro->danado();
    mata({"repara",
          {{"Trevian.Mdb", danado}},
          {},
          "Trevian.Mdb",
          [danado](const QString &r) {
              const QString libro = en(r, "Trevian.Mdb");
              // As before: the damaged file untouched; as after: the repaired rows.
              return bytesDe(libro) == bytesDe(danado) ? QByteArray("dañado") : filasDe(libro);
          }});
}

// The repair of a sound book compacts it in place: as before or as after it
// is the same rows, the compacted copy whole or not there.
TEST_F(Muertes, Compactacion)
{
    mata({"repara",
          {{"Trevian.Mdb", g_maestro->datos.fichero("Trevian.Mdb")}},
          {},
          {},
          [](const QString &r) { return filasDe(en(r, "Trevian.Mdb")); },
          {},
          "compacta"});
}

// The backup only reads the book; the volumes a kill leaves are either a
// whole backup or one a restore refuses without touching the book.
TEST_F(Muertes, CopiaDeSeguridad)
{
    mata({"salva",
          {{"Trevian.Mdb", g_maestro->datos.fichero("Trevian.Mdb")}},
          {},
          {},
          [](const QString &r) {
              const QByteArray libro = bytesDe(en(r, "Trevian.Mdb"));
              SinReintentos avisos;
              SoporteFijo soporte;
              ownstation::ServiciosCopia s;
              s.avisos = &avisos;
              s.soporte = &soporte;
              const QString datos = QDir(r).filePath("datos");
              const auto rec = ownstation::PreparaRecuperacion(QDir(r).filePath("medio"), datos, s);
              const bool entera = rec && ownstation::RecuperaFichero(*rec, datos, {"Trevian.Mdb", "Pelsor.Mdb"},
                                                                    en(r, "Trevian.Mdb"), s);
              EXPECT_EQ(bytesDe(en(r, "Trevian.Mdb")), libro) << "a restore gives the book back as it was";
              return libro + (entera ? QByteArray("entera") : QByteArray("rechazada"));
          }});
}

// The new backup's volumes on the medium, under their names or the work
// names they are written under, make the book whole: those the backup of
// the child (identifier 4711) wrote, up to the length volume 1 gives.
bool copiaNuevaEntera(const QString &medio, const QByteArray &libro)
{
    QByteArray datos;
    for (int v = 1; v <= ownstation::kMaxVolumenes; ++v) {
        const QString nombre = ownstation::NombreVolumen(ownstation::kRaizCopia, v);
        QByteArray volumen;
        for (const QString &n : {nombre, db::copiaDeTrabajo(nombre)}) {
            QFile f(QDir(medio).filePath(n));
            const QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (b.size() > ownstation::kCabeceraVolumen
                && ownstation::LeeCabecera(b.left(ownstation::kCabeceraVolumen)).identificador == 4711)
                volumen = b;
        }
        if (volumen.isEmpty())
            return false;
        datos += volumen.mid(ownstation::kCabeceraVolumen);
        if (datos.size() >= libro.size())
            return datos == libro;
    }
    return false;
}

// A backup into a folder that holds an earlier backup of the book (in its
// later state, in three volumes): at every kill a restore from the folder
// gives the earlier backup whole, or the new one; the book is only read. In
// the instant between the renames that put the new set in place, the
// volumes of the two backups stand mixed: a restore refuses them, touching
// nothing, while the new set is whole on the medium ("entre").
TEST_F(Muertes, CopiaDeSeguridadSobreOtra)
{
    const QByteArray libroEntero = [] {
        QFile f(g_maestro->datos.fichero("Trevian.Mdb"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_GE(QDir(g_maestro->anteriores()).entryList(QDir::Files).size(), 3);
    mata({"salva",
          {{"Trevian.Mdb", g_maestro->datos.fichero("Trevian.Mdb")}},
          g_maestro->anteriores(),
          {},
          [libroEntero](const QString &r) {
              const QByteArray libro = bytesDe(en(r, "Trevian.Mdb"));
              // Restored into a copy of the data folder.
              QTemporaryDir otra;
              copia(en(r, "Trevian.Mdb"), otra.filePath("Trevian.Mdb"));
              SinReintentos avisos;
              SoporteFijo soporte;
              ownstation::ServiciosCopia s;
              s.avisos = &avisos;
              s.soporte = &soporte;
              const QString medio = QDir(r).filePath("medio");
              const auto rec = ownstation::PreparaRecuperacion(medio, otra.path(), s);
              const bool entera = rec && ownstation::RecuperaFichero(*rec, otra.path(), {"Trevian.Mdb", "Pelsor.Mdb"},
                                                                    otra.filePath("Trevian.Mdb"), s);
              if (entera)
                  return libro + bytesDe(otra.filePath("Trevian.Mdb"));
              EXPECT_EQ(bytesDe(otra.filePath("Trevian.Mdb")), libro) << "a refused restore touches nothing";
              return libro + (copiaNuevaEntera(medio, libroEntero) ? QByteArray("entre") : QByteArray("rechazada"));
          },
          "KzSegV40",
          "salva sobre otra",
          false,
          bytesDe(g_maestro->datos.fichero("Trevian.Mdb")) + "entre"});
}

// The data folder holds the safety copy an earlier restore took (the book as
// it was then): at every kill it is that copy or the new one, whole.
TEST_F(Muertes, Recuperacion)
{
    const QString anterior = g_maestro->datos.fichero("Trevian.Mdb");
    mata({"recupera",
          {{"Trevian.Mdb", g_maestro->posterior()},
           {"Pelsor.Mdb", g_maestro->datos.fichero("Pelsor.Mdb")},
           {"BackLog.Mdb", anterior}},
          g_maestro->volumenes(),
          {},
          [anterior](const QString &r) {
              const QByteArray copia = bytesDe(en(r, "BackLog.Mdb"));
              EXPECT_TRUE(copia == bytesDe(anterior) || copia == bytesDe(g_maestro->posterior()))
                  << "the safety copy is neither the earlier one nor the book as it was";
              return bytesDe(en(r, "Trevian.Mdb")) + bytesDe(en(r, "Pelsor.Mdb"));
          },
          "BackLog.Mdb"});
}

// The creation of the book of EA4KZ over the log of an earlier installation
// (the operator answers that it is not kept): at every kill the next start
// leaves the register and the four files as they were, the earlier log
// among them, or the whole new book; never the copies being made, their
// journals or the earlier log set aside.
TEST_F(Muertes, CreacionDeLibro)
{
    mata({"crea",
          {{"LibrosGuardia.mdb", g_maestro->registro()}, {"LibroDeEA4KZ.Mdb", g_maestro->datos.fichero("Trevian.Mdb")}},
          {},
          {},
          [](const QString &r) {
              QByteArray e = filasDe(en(r, "LibrosGuardia.mdb"));
              for (const char *f : {"LibroDeEA4KZ.Mdb", "PaisesDeEA4KZ.Mdb", "DiplomasDeEA4KZ.Mdb", "ConcursosDeEA4KZ.Mdb"})
                  e += QFileInfo::exists(en(r, f)) ? filasDe(en(r, f)) : QByteArray("<falta>");
              return e;
          },
          "LibroDeEA4KZ",
          {},
          true});
}
