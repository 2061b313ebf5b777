// The child of the kill test (tst_muertes): runs one upkeep utility on the
// files of a folder and stops itself right before its k-th write, so that the
// parent kills it there with SIGKILL.
//
//   kz40_muerte_hijo renumera|estadisticas|repara|salva|recupera|crea <raíz>
//
// "crea" creates the book of EA4KZ from the templates (KZ40_PLANTILLAS),
// answering NO to every question: a file of an earlier installation is
// replaced.
// <raíz> holds "datos/" (the data folder) and "medio/" (the backup medium).
// Every write that reaches a file under <raíz> (write, pwrite, fsync,
// ftruncate, a rename or a deletion, a copy between files) counts as one
// event; KZ40_PARA_EN=k stops the process with SIGSTOP before event k
// (0: never; one more than the writes there are, or -1: once the utility
// has returned, before the process ends). At the end the child prints, for a
// run that was not stopped, "TRAZA <k> <name>" for each event k with the
// name of the file it wrote, then "EVENTOS <n>".
//
// The events are seen by standing in for those C library calls: the
// database library and Qt call them through the dynamic linker, which finds
// this program's definitions first.

#include "ownstation/CamposEstacion.h"
#include "ownstation/CopiaSeguridad.h"
#include "ownstation/Estadisticas.h"
#include "ownstation/OperacionesLibro.h"
#include "ownstation/Renumeracion.h"
#include "qso/Avisador.h"
#include "shell/Sesion.h"

#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace {

std::atomic<long> g_eventos{0};
long g_paraEn = 0;
std::string g_raiz;   // with a trailing "/"; empty: nothing is watched
std::vector<std::string> g_traza;   // the file of each event, by its name

// The name of the file at `ruta` when it lies under the root; empty otherwise.
std::string bajoLaRaiz(const std::string &ruta)
{
    if (g_raiz.empty() || ruta.compare(0, g_raiz.size(), g_raiz) != 0)
        return {};
    return ruta.substr(ruta.find_last_of('/') + 1);
}

std::string rutaVigilada(int dirfd, const char *ruta)
{
    if (g_raiz.empty() || !ruta)
        return {};
    if (ruta[0] == '/')
        return bajoLaRaiz(ruta);
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return {};
    } else {
        char enlace[64];
        std::snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", dirfd);
        const ssize_t n = readlink(enlace, base, sizeof base - 1);
        if (n <= 0)
            return {};
        base[n] = '\0';
    }
    return bajoLaRaiz(std::string(base) + "/" + ruta);
}

std::string fdVigilado(int fd)
{
    if (g_raiz.empty())
        return {};
    char enlace[64];
    std::snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
    char destino[PATH_MAX];
    const ssize_t n = readlink(enlace, destino, sizeof destino - 1);
    if (n <= 0)
        return {};
    destino[n] = '\0';
    return bajoLaRaiz(destino);
}

// One write to the file named `nombre` (nothing when it is not watched).
void evento(const std::string &nombre)
{
    if (nombre.empty())
        return;
    if (g_paraEn == 0)
        g_traza.push_back(nombre);
    if (++g_eventos == g_paraEn)
        raise(SIGSTOP);   // the parent sends SIGKILL while the process stands here
}

// A write that names two files (a rename): the watched one of them.
std::string unaDe(const std::string &a, const std::string &b)
{
    return a.empty() ? b : a;
}

template <class F>
F real(const char *nombre)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *b, size_t n)
{
    static const auto f = real<ssize_t (*)(int, const void *, size_t)>("write");
    evento(fdVigilado(fd));
    return f(fd, b, n);
}

ssize_t pwrite(int fd, const void *b, size_t n, off_t o)
{
    static const auto f = real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    evento(fdVigilado(fd));
    return f(fd, b, n, o);
}

ssize_t pwrite64(int fd, const void *b, size_t n, off64_t o)
{
    static const auto f = real<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    evento(fdVigilado(fd));
    return f(fd, b, n, o);
}

int fsync(int fd)
{
    static const auto f = real<int (*)(int)>("fsync");
    evento(fdVigilado(fd));
    return f(fd);
}

int fdatasync(int fd)
{
    static const auto f = real<int (*)(int)>("fdatasync");
    evento(fdVigilado(fd));
    return f(fd);
}

int ftruncate(int fd, off_t l)
{
    static const auto f = real<int (*)(int, off_t)>("ftruncate");
    evento(fdVigilado(fd));
    return f(fd, l);
}

int ftruncate64(int fd, off64_t l)
{
    static const auto f = real<int (*)(int, off64_t)>("ftruncate64");
    evento(fdVigilado(fd));
    return f(fd, l);
}

int rename(const char *a, const char *b)
{
    static const auto f = real<int (*)(const char *, const char *)>("rename");
    evento(unaDe(rutaVigilada(AT_FDCWD, a), rutaVigilada(AT_FDCWD, b)));
    return f(a, b);
}

int renameat(int da, const char *a, int db, const char *b)
{
    static const auto f = real<int (*)(int, const char *, int, const char *)>("renameat");
    evento(unaDe(rutaVigilada(da, a), rutaVigilada(db, b)));
    return f(da, a, db, b);
}

int renameat2(int da, const char *a, int db, const char *b, unsigned flags)
{
    static const auto f = real<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    evento(unaDe(rutaVigilada(da, a), rutaVigilada(db, b)));
    return f(da, a, db, b, flags);
}

int unlink(const char *a)
{
    static const auto f = real<int (*)(const char *)>("unlink");
    evento(rutaVigilada(AT_FDCWD, a));
    return f(a);
}

int unlinkat(int d, const char *a, int flags)
{
    static const auto f = real<int (*)(int, const char *, int)>("unlinkat");
    evento(rutaVigilada(d, a));
    return f(d, a, flags);
}

ssize_t copy_file_range(int in, off64_t *oi, int out, off64_t *oo, size_t n, unsigned flags)
{
    static const auto f = real<ssize_t (*)(int, off64_t *, int, off64_t *, size_t, unsigned)>("copy_file_range");
    evento(fdVigilado(out));
    return f(in, oi, out, oo, n, flags);
}

ssize_t sendfile(int out, int in, off_t *o, size_t n)
{
    static const auto f = real<ssize_t (*)(int, int, off_t *, size_t)>("sendfile");
    evento(fdVigilado(out));
    return f(out, in, o, n);
}

ssize_t sendfile64(int out, int in, off64_t *o, size_t n)
{
    static const auto f = real<ssize_t (*)(int, int, off64_t *, size_t)>("sendfile64");
    evento(fdVigilado(out));
    return f(out, in, o, n);
}

} // extern "C"

namespace {

// A medium of fixed room: the backup spreads over several volumes.
class SoporteFijo : public ownstation::SoporteCopia {
public:
    qint64 bytesLibres(const QString &) const override { return 128 + 400'000; }
    bool presente(const QString &) const override { return true; }
    bool protegido(const QString &) const override { return false; }
};

int corre(const QString &utilidad, const QDir &raiz)
{
    const QString datos = raiz.filePath(QStringLiteral("datos"));
    const QString libro = QDir(datos).filePath(QStringLiteral("Trevian.Mdb"));
    const QString medio = raiz.filePath(QStringLiteral("medio"));
    if (utilidad == QLatin1String("renumera")) {
        ownstation::RenumeraLibro(libro, QDir(datos).filePath(QStringLiteral("Diplomas.Mdb")), 0);
        return 0;
    }
    if (utilidad == QLatin1String("estadisticas")) {
        ownstation::ActualizaEstadisticas(libro, QDir(datos).filePath(QStringLiteral("Pelsor.Mdb")), {});
        return 0;
    }
    if (utilidad == QLatin1String("repara")) {
        ownstation::ReparaBaseDatos(libro);
        return 0;
    }
    if (utilidad == QLatin1String("crea")) {
        shell::Sesion sesion;
        sesion.rutas = shell::Rutas::porDefecto(datos);
        QStringList campos;
        for (int i = 0; i < ownstation::kCamposEstacion; ++i)
            campos << QString();
        campos[ownstation::cIndicativo] = QStringLiteral("EA4KZ");
        campos[ownstation::cOperador] = QStringLiteral("ANA");
        campos[ownstation::cQraLocator] = QStringLiteral("IN80DK");
        campos[ownstation::cNumeroUltimoQso] = QStringLiteral("0");
        campos[ownstation::cHoraUtc] = QStringLiteral("0");
        const ownstation::Resultado r = ownstation::CreaLibroGuardia(sesion, campos, [](const QString &) { return false; });
        if (!r.ok)
            std::fprintf(stderr, "%s\n", qPrintable(r.mensaje.texto));
        return r.ok ? 0 : 1;
    }
    qso::AvisadorGrabado avisos;
    const SoporteFijo soporte;
    ownstation::ServiciosCopia s;
    s.avisos = &avisos;
    s.soporte = &soporte;
    bool bien = false;
    if (utilidad == QLatin1String("salva")) {
        bien = ownstation::SalvaFichero(libro, medio, 4711, s);
    } else if (utilidad == QLatin1String("recupera")) {
        const auto r = ownstation::PreparaRecuperacion(medio, datos, s);
        bien = r && ownstation::RecuperaFichero(*r, datos, {QStringLiteral("Trevian.Mdb"), QStringLiteral("Pelsor.Mdb")},
                                                libro, s);
    } else {
        std::fprintf(stderr, "utilidad desconocida: %s\n", qPrintable(utilidad));
        return 2;
    }
    for (const ui::Aviso &a : avisos.avisos)
        if (a.botones != ui::Botones::Aceptar || a.icono != ui::Icono::Ninguno)
            std::fprintf(stderr, "%s\n", qPrintable(a.texto));
    return bien ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: kz40_muerte_hijo <utilidad> <raíz>\n");
        return 2;
    }
    const QDir raiz(QFileInfo(QString::fromLocal8Bit(argv[2])).canonicalFilePath());
    g_paraEn = std::atol(qgetenv("KZ40_PARA_EN").constData());
    g_raiz = QFile::encodeName(raiz.absolutePath()).toStdString() + "/";
    int rc = 1;
    try {
        rc = corre(QString::fromLocal8Bit(argv[1]), raiz);
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    if (g_paraEn == g_eventos + 1 || g_paraEn < 0)
        raise(SIGSTOP);
    for (size_t k = 0; k < g_traza.size(); ++k)
        std::printf("TRAZA %zu %s\n", k + 1, g_traza[k].c_str());
    std::printf("EVENTOS %ld\n", g_eventos.load());
    return rc;
}
