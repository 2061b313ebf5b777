#pragma once
// For the child programs of the kill tests: every write that reaches a file
// under a root folder (write, pwrite, fsync, ftruncate, a rename, a link or
// a deletion, a copy between files) counts as one event, and the process
// stops itself with SIGSTOP right before event k, so that its parent kills
// it there with SIGKILL. A run that is not stopped keeps the name of the
// file of each event, for the parent to choose its kill points.
//
// The events are seen by standing in for those C library calls: the
// database library and Qt call them through the dynamic linker, which finds
// the program's own definitions first (link it with ENABLE_EXPORTS). The
// definitions are in this header: include it in one source file of the
// child only.

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace pruebas::parada {

inline std::atomic<long> g_eventos{0};
inline long g_paraEn = 0;                  // 0: never stopped
inline std::string g_raiz;                 // with a trailing "/"; empty: nothing is watched
inline std::vector<std::string> g_traza;   // the file of each event, by its name, of a run not stopped

// Watches the folder `raiz` (an absolute path, without a trailing "/") and
// stops before event `paraEn`.
inline void vigila(const std::string &raiz, long paraEn)
{
    g_raiz = raiz + "/";
    g_paraEn = paraEn;
}

// "TRAZA <k> <name>" for each event k of a run not stopped, then "EVENTOS <n>".
inline void imprimeTraza()
{
    for (size_t k = 0; k < g_traza.size(); ++k)
        std::printf("TRAZA %zu %s\n", k + 1, g_traza[k].c_str());
    std::printf("EVENTOS %ld\n", g_eventos.load());
}

// The name of the file at `ruta` when it lies under the root; empty otherwise.
inline std::string bajoLaRaiz(const std::string &ruta)
{
    if (g_raiz.empty() || ruta.compare(0, g_raiz.size(), g_raiz) != 0)
        return {};
    return ruta.substr(ruta.find_last_of('/') + 1);
}

inline std::string rutaVigilada(int dirfd, const char *ruta)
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

inline std::string fdVigilado(int fd)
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
inline void evento(const std::string &nombre)
{
    if (nombre.empty())
        return;
    if (g_paraEn == 0)
        g_traza.push_back(nombre);
    if (++g_eventos == g_paraEn)
        raise(SIGSTOP);   // the parent sends SIGKILL while the process stands here
}

// A write that names two files (a rename, a link): the watched one of them.
inline std::string unaDe(const std::string &a, const std::string &b)
{
    return a.empty() ? b : a;
}

template <class F>
F real(const char *nombre)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

} // namespace pruebas::parada

extern "C" {

ssize_t write(int fd, const void *b, size_t n)
{
    using namespace pruebas::parada;
    static const auto f = real<ssize_t (*)(int, const void *, size_t)>("write");
    evento(fdVigilado(fd));
    return f(fd, b, n);
}

ssize_t pwrite(int fd, const void *b, size_t n, off_t o)
{
    using namespace pruebas::parada;
    static const auto f = real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    evento(fdVigilado(fd));
    return f(fd, b, n, o);
}

ssize_t pwrite64(int fd, const void *b, size_t n, off64_t o)
{
    using namespace pruebas::parada;
    static const auto f = real<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    evento(fdVigilado(fd));
    return f(fd, b, n, o);
}

int fsync(int fd)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(int)>("fsync");
    evento(fdVigilado(fd));
    return f(fd);
}

int fdatasync(int fd)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(int)>("fdatasync");
    evento(fdVigilado(fd));
    return f(fd);
}

int ftruncate(int fd, off_t l)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(int, off_t)>("ftruncate");
    evento(fdVigilado(fd));
    return f(fd, l);
}

int ftruncate64(int fd, off64_t l)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(int, off64_t)>("ftruncate64");
    evento(fdVigilado(fd));
    return f(fd, l);
}

int rename(const char *a, const char *b)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(const char *, const char *)>("rename");
    evento(unaDe(rutaVigilada(AT_FDCWD, a), rutaVigilada(AT_FDCWD, b)));
    return f(a, b);
}

int renameat(int da, const char *a, int db, const char *b)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(int, const char *, int, const char *)>("renameat");
    evento(unaDe(rutaVigilada(da, a), rutaVigilada(db, b)));
    return f(da, a, db, b);
}

int renameat2(int da, const char *a, int db, const char *b, unsigned flags)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    evento(unaDe(rutaVigilada(da, a), rutaVigilada(db, b)));
    return f(da, a, db, b, flags);
}

int link(const char *a, const char *b)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(const char *, const char *)>("link");
    evento(unaDe(rutaVigilada(AT_FDCWD, b), rutaVigilada(AT_FDCWD, a)));
    return f(a, b);
}

int linkat(int da, const char *a, int db, const char *b, int flags)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(int, const char *, int, const char *, int)>("linkat");
    evento(unaDe(rutaVigilada(db, b), rutaVigilada(da, a)));
    return f(da, a, db, b, flags);
}

int unlink(const char *a)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(const char *)>("unlink");
    evento(rutaVigilada(AT_FDCWD, a));
    return f(a);
}

int unlinkat(int d, const char *a, int flags)
{
    using namespace pruebas::parada;
    static const auto f = real<int (*)(int, const char *, int)>("unlinkat");
    evento(rutaVigilada(d, a));
    return f(d, a, flags);
}

ssize_t copy_file_range(int in, off64_t *oi, int out, off64_t *oo, size_t n, unsigned flags)
{
    using namespace pruebas::parada;
    static const auto f = real<ssize_t (*)(int, off64_t *, int, off64_t *, size_t, unsigned)>("copy_file_range");
    evento(fdVigilado(out));
    return f(in, oi, out, oo, n, flags);
}

ssize_t sendfile(int out, int in, off_t *o, size_t n)
{
    using namespace pruebas::parada;
    static const auto f = real<ssize_t (*)(int, int, off_t *, size_t)>("sendfile");
    evento(fdVigilado(out));
    return f(out, in, o, n);
}

ssize_t sendfile64(int out, int in, off64_t *o, size_t n)
{
    using namespace pruebas::parada;
    static const auto f = real<ssize_t (*)(int, int, off64_t *, size_t)>("sendfile64");
    evento(fdVigilado(out));
    return f(out, in, o, n);
}

} // extern "C"
