// Backup volumes: the header layout, the spread over media, and backup and
// restore through a folder with a fake medium.

#include "ownstation/CopiaSeguridad.h"
#include "ownstation/FicherosLibro.h"
#include "ownstation/VolumenesCopia.h"

#include "qso/Avisador.h"
#include "shell/RegistroLibros.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RevisionFichero.h"
#include "platform/pruebas/Ajenos.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/pruebas/LoDelOperador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ownstation;

namespace {

using pruebas::escribeFichero;
using pruebas::leeFichero;

QByteArray bytesDePrueba(qint64 n)
{
    QByteArray b(n, Qt::Uninitialized);
    quint32 x = 12345;
    for (qint64 i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = char(x >> 16);
    }
    return b;
}

// A medium of fixed room that can be taken out or write-protected; a
// folder, or a removable medium.
class SoporteFalso : public SoporteCopia {
public:
    qint64 libres = 1'457'664;
    bool quitado = false;
    bool soloLectura = false;
    bool deQuitaYPon = false;
    qint64 bytesLibres(const QString &) const override { return libres; }
    bool presente(const QString &) const override { return !quitado; }
    bool protegido(const QString &) const override { return soloLectura; }
    bool extraible(const QString &) const override { return deQuitaYPon; }
};

// Records every box and answers through `responde` (default button without it).
class AvisadorPrueba : public qso::AvisadorGrabado {
public:
    using qso::AvisadorGrabado::mensaje;
    std::function<ui::Respuesta(const ui::Aviso &)> responde;
    ui::Respuesta mensaje(const ui::Aviso &a) override
    {
        avisos.push_back(a);
        return responde ? responde(a) : a.defecto;
    }
};

} // namespace

TEST(FormatoVolumen, NombresYCabeceras)
{
    const std::pair<int, const char *> nombres[] = {
        {1, "KzSegV40.001"}, {9, "KzSegV40.009"}, {10, "KzSegV40.010"}, {99, "KzSegV40.099"}, {100, "KzSegV40.100"}};
    for (const auto &[n, nombre] : nombres)
        EXPECT_EQ(NombreVolumen(kRaizCopia, n), nombre);
    EXPECT_TRUE(EsNombreVolumen("kzsegv30.012"));
    EXPECT_FALSE(EsNombreVolumen("KzSegV40.01"));
    EXPECT_FALSE(EsNombreVolumen("KzSegV41.001"));

    CabeceraVolumen c{"KzSegV40.001", "Estacion.Mdb", 4711, 1'000'000, 1'457'664, "C:\\PROG"};
    const QByteArray b = ComponeCabecera(c);
    ASSERT_EQ(b.size(), 128);
    EXPECT_EQ(b.left(12), "KzSegV40.001");
    EXPECT_EQ(b.mid(12, 12), "Estacion.Mdb");
    EXPECT_EQ(b.mid(24, 6), " 4711 ");
    EXPECT_EQ(b.mid(30, 10), " 1000000  ");
    EXPECT_EQ(b.mid(40, 10), " 1457664  ");
    EXPECT_EQ(b.mid(50), QByteArray("C:\\PROG").leftJustified(78, ' '));
    const CabeceraVolumen l = LeeCabecera(b);
    EXPECT_EQ(l.volumen, c.volumen);
    EXPECT_EQ(l.fichero, c.fichero);
    EXPECT_EQ(l.identificador, 4711);
    EXPECT_EQ(l.restantes, 1'000'000);
    EXPECT_EQ(l.libres, 1'457'664);
    EXPECT_EQ(l.carpeta, "C:\\PROG");

    // Six digits keep five; the free bytes are capped to ten columns; a long
    // name keeps 12; the folder in windows-1252 and cut at column 128.
    c.identificador = 123456;
    c.libres = 5'000'000'000;
    c.fichero = "LibroDeEA4ABC.Mdb";
    c.carpeta = "/datos/Año" + QString(100, 'x');
    const QByteArray b2 = ComponeCabecera(c);
    ASSERT_EQ(b2.size(), 128);
    EXPECT_EQ(b2.mid(24, 6), " 12345");
    EXPECT_EQ(b2.mid(40, 10), " 999999999");
    EXPECT_EQ(b2.mid(12, 12), "LibroDeEA4AB");
    EXPECT_EQ(b2.mid(50, 10), QByteArray("/datos/A\xF1o"));
    EXPECT_EQ(LeeCabecera(b2).identificador, 12345);
    EXPECT_EQ(LeeCabecera(b2).carpeta.size(), 77);

    EXPECT_EQ(VolumenesNecesarios(2'000'000, 1'457'664), 2);
    EXPECT_EQ(VolumenesNecesarios(1'457'536, 1'457'664), 1) << "exact fit";
    EXPECT_EQ(VolumenesNecesarios(1'457'537, 1'457'664), 2);
    EXPECT_EQ(VolumenesNecesarios(10, 100), 0) << "no room for data";
    EXPECT_TRUE(RechazoCopia(999'999'999, 999'999'999).isEmpty());
    EXPECT_FALSE(RechazoCopia(1'000'000'000, 999'999'999).isEmpty());
    EXPECT_FALSE(RechazoCopia(1'000 * 1'000, 1'128).isEmpty()) << "1000 volumes";
    EXPECT_TRUE(RechazoCopia(999 * 1'000, 1'128).isEmpty()) << "999 volumes";
}

class Copia : public ::testing::Test {
protected:
    Copia()
    {
        s.avisos = &avisos;
        s.soporte = &soporte;
        protegidos.libro = "Trevian.Mdb";
        protegidos.paises = "Pelsor.Mdb";
    }
    QString medio(const QString &nombre = {}) const { return nombre.isEmpty() ? soporteDir.path() : soporteDir.filePath(nombre); }
    bool salva(const QString &fichero, qint32 id = 4711)
    {
        return SalvaFichero(datos.fichero(fichero), medio(), id, s);
    }
    bool recupera()
    {
        const auto r = PreparaRecuperacion(medio(), datos.ruta(), s);
        if (!r)
            return false;
        const bool ok = RecuperaFichero(*r, datos.ruta(), protegidos, datos.fichero("Trevian.Mdb"), s);
        if (!ok)
            RestauraFicheros(avisos);
        return ok;
    }
    QStringList textos() const
    {
        QStringList t;
        for (const ui::Aviso &a : avisos.avisos)
            t << a.texto;
        return t;
    }
    bool vioTexto(const QString &parte) const
    {
        for (const QString &t : textos())
            if (t.contains(parte))
                return true;
        return false;
    }

    pruebas::CarpetaDatos datos;
    QTemporaryDir soporteDir;
    SoporteFalso soporte;
    AvisadorPrueba avisos;
    ServiciosCopia s;
    FicherosProtegidos protegidos;
};

// The 2,000,000-byte split on 1,457,664-byte media, exact fit and a medium
// that also holds the operator's files.
TEST_F(Copia, ReparteLosBloquesEntreVolumenesYSoloBorraVolumenes)
{
    const QByteArray datosFichero = bytesDePrueba(2'000'000);
    escribeFichero(datos.fichero("Grande.Mdb"), datosFichero);
    escribeFichero(medio("carta.txt"), "mis cosas");
    escribeFichero(medio("KzSegV30.001"), "volumen viejo");
    escribeFichero(medio("KZSEGV40.007"), "otro volumen viejo");
    ASSERT_TRUE(salva("Grande.Mdb", 123456));
    EXPECT_EQ(leeFichero(medio("carta.txt")), "mis cosas") << "the operator's file survives";
    EXPECT_FALSE(QFileInfo::exists(medio("KzSegV30.001")));
    EXPECT_FALSE(QFileInfo::exists(medio("KZSEGV40.007")));
    EXPECT_FALSE(QFileInfo::exists(medio("test_kz")));
    const QByteArray v1 = leeFichero(medio("KzSegV40.001")), v2 = leeFichero(medio("KzSegV40.002"));
    ASSERT_EQ(v1.size(), 128 + 1'457'536);
    ASSERT_EQ(v2.size(), 128 + 542'464);
    EXPECT_FALSE(QFileInfo::exists(medio("KzSegV40.003")));
    const CabeceraVolumen c1 = LeeCabecera(v1), c2 = LeeCabecera(v2);
    EXPECT_EQ(c1.restantes, 2'000'000);
    EXPECT_EQ(c2.restantes, 545'920);
    EXPECT_EQ(v1.mid(24, 6), " 12345");
    EXPECT_EQ(v2.mid(24, 6), " 12345");
    EXPECT_EQ(c1.fichero, "Grande.Mdb");
    EXPECT_EQ(c2.volumen, "KzSegV40.002");
    EXPECT_EQ(v1.mid(128) + v2.mid(128), datosFichero);
    EXPECT_EQ(textos().filter("Inserte el Disquete para el volumen").size(), 2);

    // Exactly the room of one medium: volume 1 full, no volume 2.
    escribeFichero(datos.fichero("Justo.Mdb"), bytesDePrueba(1'457'536));
    ASSERT_TRUE(salva("Justo.Mdb"));
    EXPECT_EQ(leeFichero(medio("KzSegV40.001")).size(), 128 + 1'457'536);
    EXPECT_FALSE(QFileInfo::exists(medio("KzSegV40.002"))) << "the old backup's volume 2 was cleared";
}

// A backup into a folder that holds an earlier backup (three volumes of the
// guide): cut short at its volume 2 (the medium gone, Cancel), it leaves the
// earlier one as it was, which restores, and none of its own volumes; what a
// kill leaves (the work names the volumes are written under) goes at the
// next backup; a whole one replaces the earlier backup, whose third volume
// goes. On a removable medium, changed between volumes, each volume clears
// the earlier volumes first.
TEST_F(Copia, EnUnaCarpetaLaCopiaAnteriorQuedaHastaQueLaNuevaEstaEntera)
{
    const QByteArray guia = leeFichero(datos.fichero("Estacion.Mdb"));
    const QByteArray nueva = bytesDePrueba(guia.size() / 2);
    soporte.libres = 128 + guia.size() / 3 + 1;
    ASSERT_TRUE(salva("Estacion.Mdb", 815));
    const auto volumenes = [&] {
        QStringList v = QDir(medio()).entryList(QDir::Files | QDir::Hidden);
        v.removeAll("carta.txt");
        return v.join(' ').toStdString();
    };
    ASSERT_EQ(volumenes(), "KzSegV40.001 KzSegV40.002 KzSegV40.003");
    QHash<QString, QByteArray> anterior;
    for (const QString &v : QDir(medio()).entryList(QDir::Files))
        anterior[v] = leeFichero(medio(v));
    escribeFichero(medio("carta.txt"), "mis cosas");

    // Another file, of half the guide's length, backed up in two volumes.
    const QString otra = datos.fichero("Otra.Mdb");
    escribeFichero(otra, nueva);
    soporte.libres = 128 + nueva.size() / 2 + 1;
    const auto cancela = [](const ui::Aviso &a) {
        return a.botones == ui::Botones::AceptarCancelar ? ui::Respuesta::Cancelar : a.defecto;
    };
    avisos.responde = [&](const ui::Aviso &a) {
        if (a.texto == TextoInsertaVolumen(2))
            soporte.quitado = true;
        return cancela(a);
    };
    EXPECT_FALSE(SalvaFichero(otra, medio(), 4711, s));
    soporte.quitado = false;
    avisos.responde = cancela;
    EXPECT_EQ(volumenes(), "KzSegV40.001 KzSegV40.002 KzSegV40.003");
    for (auto it = anterior.cbegin(); it != anterior.cend(); ++it)
        EXPECT_EQ(leeFichero(medio(it.key())), it.value()) << it.key().toStdString();
    ASSERT_TRUE(recupera()) << textos().join('|').toStdString();
    EXPECT_EQ(leeFichero(datos.fichero("Estacion.Mdb")), guia);

    // A kill leaves volumes under their work names; the next backup clears them.
    escribeFichero(medio("KzSegV40.001.tmp-kz40"), "volumen a medias");
    escribeFichero(medio("KzSegV40.004.tmp-kz40"), "volumen a medias");
    ASSERT_TRUE(SalvaFichero(otra, medio(), 4711, s));
    EXPECT_EQ(volumenes(), "KzSegV40.001 KzSegV40.002");
    EXPECT_EQ(leeFichero(medio("carta.txt")), "mis cosas");
    EXPECT_EQ(leeFichero(medio("KzSegV40.001")).mid(128) + leeFichero(medio("KzSegV40.002")).mid(128), nueva);

    // On a removable medium the earlier volumes go before volume 1 is written.
    soporte.deQuitaYPon = true;
    soporte.libres = 128 + guia.size() / 3 + 1;
    avisos.responde = [&](const ui::Aviso &a) {
        if (a.texto == TextoInsertaVolumen(2))
            soporte.quitado = true;
        return cancela(a);
    };
    EXPECT_FALSE(salva("Estacion.Mdb", 816));
    EXPECT_EQ(volumenes(), "KzSegV40.001");
    EXPECT_EQ(LeeCabecera(leeFichero(medio("KzSegV40.001")).left(128)).identificador, 816);
}

// The three retry causes, each followed by the retry text; OK goes on with
// the same volume once the cause is gone, Cancel ends the run.
TEST_F(Copia, CausasDeReintento)
{
    escribeFichero(datos.fichero("Poco.Mdb"), "poco");
    soporte.soloLectura = true;
    avisos.responde = [&](const ui::Aviso &a) {
        if (a.texto == "Disquete protegido para escritura.- " + kTextoReintento)
            soporte.soloLectura = false;   // the operator slides the tab and presses OK
        return ui::Respuesta::Aceptar;
    };
    ASSERT_TRUE(salva("Poco.Mdb"));
    EXPECT_EQ(textos().filter("Disquete protegido para escritura.- " + kTextoReintento).size(), 1);
    EXPECT_EQ(leeFichero(medio("KzSegV40.001")).mid(128), "poco");

    avisos.borra();
    soporte.quitado = true;
    avisos.responde = [](const ui::Aviso &a) {
        return a.botones == ui::Botones::AceptarCancelar ? ui::Respuesta::Cancelar : ui::Respuesta::Aceptar;
    };
    EXPECT_FALSE(salva("Poco.Mdb"));
    EXPECT_EQ(textos().filter("Disquete no insertado.- " + kTextoReintento).size(), 1);

    // Restore with volume 2 missing: its cause; Cancel fails the restore, the
    // guide stays byte for byte.
    soporte.quitado = false;
    soporte.libres = 128 + 4096;
    const QByteArray guia = leeFichero(datos.fichero("Estacion.Mdb"));
    avisos.responde = nullptr;
    ASSERT_TRUE(salva("Estacion.Mdb"));
    ASSERT_TRUE(QFileInfo::exists(medio("KzSegV40.002"))) << QDir(medio()).entryList(QDir::Files).join(" ").toStdString() << textos().join("|").toStdString();
    QFile::rename(medio("KzSegV40.002"), medio("aparte.002"));
    avisos.borra();
    avisos.responde = [](const ui::Aviso &a) {
        return a.botones == ui::Botones::AceptarCancelar ? ui::Respuesta::Cancelar : ui::Respuesta::Aceptar;
    };
    EXPECT_FALSE(recupera());
    EXPECT_TRUE(vioTexto("No se ha encontrado el Volumen.- " + kTextoReintento));
    EXPECT_TRUE(vioTexto("Se han producido errores en la recuperación"));
    EXPECT_EQ(leeFichero(datos.fichero("Estacion.Mdb")), guia);
    EXPECT_FALSE(QFileInfo::exists(datos.fichero("Estacion.Mdb.recupera-kz40")));

    // Volume 3 where volume 2 is asked for: "Número de Volumen incorrecto";
    // OK after the right one is back goes on.
    QFile::rename(medio("KzSegV40.003"), medio("KzSegV40.002"));
    avisos.borra();
    avisos.responde = [&](const ui::Aviso &a) {
        if (a.texto.startsWith("Número de Volumen incorrecto")) {
            QFile::rename(medio("KzSegV40.002"), medio("KzSegV40.003"));
            QFile::rename(medio("aparte.002"), medio("KzSegV40.002"));
        }
        return ui::Respuesta::Aceptar;
    };
    EXPECT_TRUE(recupera());
    EXPECT_EQ(textos().filter("Número de Volumen incorrecto " + kTextoReintento).size(), 1);
    EXPECT_EQ(leeFichero(datos.fichero("BackEst.Mdb")), guia) << "safety copy of the guide";
}

// A volume written by hand: header fields and data.
void volumen(const QString &ruta, const CabeceraVolumen &c, const QByteArray &datos)
{
    escribeFichero(ruta, ComponeCabecera(c) + datos);
}

// What comes from the medium cannot choose where it is written: a name with a
// folder, a name the data folder has no database of, another backup's volume
// and an earlier version all write nothing.
TEST_F(Copia, RecuperarNoEscribeFueraDeLasBasesConocidas)
{
    const QStringList antes = QDir(datos.ruta()).entryList(QDir::Files, QDir::Name);
    const QByteArray libro = leeFichero(datos.fichero("Trevian.Mdb"));
    struct Caso {
        const char *nombre;
        QString fichero;
        const char *texto;
    };
    const Caso casos[] = {
        {"fuera de la carpeta", "../kz40-fuera-de-la-carpeta", "no es una base de datos de la carpeta de datos"},
        {"con barra invertida", "..\\Trevian", "no es una base de datos de la carpeta de datos"},
        {"desconocido", "Otro.Mdb", "no es una base de datos de la carpeta de datos"},
        {"recortado sin base", "LibroDeEA4AB", "no es una base de datos de la carpeta de datos"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.borra();
        QDir(medio()).removeRecursively();
        QDir().mkpath(medio());
        volumen(medio("KzSegV40.001"), {"KzSegV40.001", c.fichero, 7, libro.size(), 999'999'999, "/x"}, libro);
        EXPECT_FALSE(recupera());
        EXPECT_TRUE(vioTexto(c.texto)) << textos().join("|").toStdString();
        EXPECT_EQ(QDir(datos.ruta()).entryList(QDir::Files, QDir::Name), antes);
        EXPECT_FALSE(QFileInfo::exists(soporteDir.filePath("../kz40-fuera-de-la-carpeta")));
    }

    // KzSegV30 beside KzSegV40: an earlier version, refused.
    avisos.borra();
    volumen(medio("KzSegV40.001"), {"KzSegV40.001", "Trevian.Mdb", 7, libro.size(), 999'999'999, "/x"}, libro);
    volumen(medio("kzsegv30.001"), {"KzSegV30.001", "Trevian.Mdb", 7, libro.size(), 999'999'999, "/x"}, libro);
    EXPECT_FALSE(recupera());
    EXPECT_TRUE(vioTexto("pertenece a una versión anterior de Kz40"));
    QFile::remove(medio("kzsegv30.001"));

    // Volume 2 of another backup of the same file: check 2's text; of another
    // file: check 3's text wins. Cancel: nothing written.
    const QByteArray mitad = libro.left(libro.size() / 2), resto = libro.mid(libro.size() / 2);
    volumen(medio("KzSegV40.001"), {"KzSegV40.001", "Trevian.Mdb", 7, libro.size(), 128 + mitad.size(), "/x"}, mitad);
    const std::pair<CabeceraVolumen, const char *> ajenos[] = {
        {{"KzSegV40.002", "Trevian.Mdb", 8, resto.size(), 999'999'999, "/x"},
         "El número de Volumen es correcto pero este disquete no pertenece a esta Copia de Seguridad"},
        {{"KzSegV40.002", "Pelsor.Mdb", 8, resto.size(), 999'999'999, "/x"},
         "Este disquete no pertenece a esta Copia de Seguridad"},
    };
    for (const auto &[cabecera, texto] : ajenos) {
        avisos.borra();
        volumen(medio("kzsegv40.002"), cabecera, resto);
        avisos.responde = [](const ui::Aviso &a) {
            return a.botones == ui::Botones::AceptarCancelar ? ui::Respuesta::Cancelar : ui::Respuesta::Aceptar;
        };
        EXPECT_FALSE(recupera());
        EXPECT_TRUE(textos().contains(QString(texto) + " " + kTextoReintento)) << textos().join("|").toStdString();
        EXPECT_EQ(leeFichero(datos.fichero("Trevian.Mdb")), libro);
        EXPECT_EQ(QDir(datos.ruta()).entryList(QDir::Files, QDir::Name), antes);
    }
}

// A restore over a longer file gives exactly the backed-up bytes; the current
// book's log takes its safety copy first.
TEST_F(Copia, RecuperarSobreUnFicheroMasLargoDejaLosBytesSalvados)
{
    soporte.libres = 128 + 50'000;
    const QByteArray antes = leeFichero(datos.fichero("Trevian.Mdb"));
    ASSERT_TRUE(salva("Trevian.Mdb"));
    {
        db::Database b = db::Database::open(datos.fichero("Trevian.Mdb"));
        b.beginTrans();
        for (int i = 0; i < 3000; ++i)
            b.execute("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Notas) VALUES (?, 'EA4ZZZ', ?)",
                      {i, QString(200, 'n')});
        b.commitTrans();
    }
    const QByteArray crecido = leeFichero(datos.fichero("Trevian.Mdb"));
    ASSERT_GT(crecido.size(), antes.size());
    avisos.borra();
    ASSERT_TRUE(recupera()) << textos().join("|").toStdString();
    EXPECT_EQ(leeFichero(datos.fichero("Trevian.Mdb")), antes);
    EXPECT_EQ(leeFichero(datos.fichero("BackLog.Mdb")), crecido);
}

// A long book file name keeps 12 characters on the volume; the restore maps
// it back to the one database that starts with them, and asks when several do.
TEST_F(Copia, NombreLargoSeRecuperaSobreLaBaseQueEmpiezaIgual)
{
    QFile::copy(datos.fichero("Trevian.Mdb"), datos.fichero("LibroDeEA4ABC.Mdb"));
    const QByteArray libro = leeFichero(datos.fichero("LibroDeEA4ABC.Mdb"));
    ASSERT_TRUE(salva("LibroDeEA4ABC.Mdb"));
    EXPECT_EQ(LeeCabecera(leeFichero(medio("KzSegV40.001"))).fichero, "LibroDeEA4AB");
    {
        db::Database b = db::Database::open(datos.fichero("LibroDeEA4ABC.Mdb"));
        b.execute("INSERT INTO LibroGuardia (NumeroQso) VALUES (1)");
    }
    ASSERT_TRUE(recupera());
    EXPECT_EQ(leeFichero(datos.fichero("LibroDeEA4ABC.Mdb")), libro);

    QFile::copy(datos.fichero("Trevian.Mdb"), datos.fichero("LibroDeEA4ABD.Mdb"));
    QStringList ofrecidos;
    s.eligeFichero = [&](const QStringList &c) {
        ofrecidos = c;
        return QString();
    };
    EXPECT_FALSE(recupera());
    EXPECT_EQ(ofrecidos, QStringList({"LibroDeEA4ABC.Mdb", "LibroDeEA4ABD.Mdb"}));
}

// The guide restored from a backup that lacks a station of the book gets that
// station's card back from the guide as it was.
TEST_F(Copia, RecuperarLaGuiaDevuelveLasFichasDelLibro)
{
    ASSERT_TRUE(salva("Estacion.Mdb"));
    {
        db::Database g = db::Database::open(datos.fichero("Estacion.Mdb"));
        g.execute("INSERT INTO Estaciones (Indicativo, Operador, Notas) VALUES ('EA4ZZZ', 'JUAN', 'NUEVA')");
        g.execute("INSERT INTO Estaciones (Indicativo, Operador) VALUES ('F5ZZZ', 'PIERRE')");
        db::Database l = db::Database::open(datos.fichero("Trevian.Mdb"));
        l.execute("INSERT INTO LibroGuardia (NumeroQso, Indicativo) VALUES (1, 'EA4ZZZ')");
    }
    ASSERT_TRUE(recupera()) << textos().join("|").toStdString();
    db::Database g = db::Database::open(datos.fichero("Estacion.Mdb"), db::OpenMode::ReadOnly);
    EXPECT_EQ(g.scalar("SELECT Operador FROM Estaciones WHERE Indicativo = 'EA4ZZZ'").toString(), "JUAN");
    EXPECT_EQ(g.scalar("SELECT Notas FROM Estaciones WHERE Indicativo = 'EA4ZZZ'").toString(), "NUEVA");
    EXPECT_TRUE(db::isNull(g.scalar("SELECT 1 FROM Estaciones WHERE Indicativo = 'F5ZZZ'")))
        << "a station of no QSO of the book stays out";
    EXPECT_TRUE(QFileInfo::exists(datos.fichero("BackEst.Mdb")));
}

// Bringing back a lost file is what a backup is for: a shipped database and
// the files of a book of the register come back though the data folder no
// longer holds them (the name on the volume cut to 12 characters); a book the
// register does not know is still refused.
TEST_F(Copia, RecuperarUnaBasePerdida)
{
    shell::Rutas rutas = shell::Rutas::porDefecto(datos.ruta());
    shell::CreaBaseLibrosGuardia(rutas);
    {
        db::Database r = db::Database::open(rutas.registro());
        r.execute("INSERT INTO LibrosGuardia (Indicativo) VALUES ('EA4ABC')");
    }
    QFile::copy(datos.fichero("Trevian.Mdb"), datos.fichero("LibroDeEA4ABC.Mdb"));
    QFile::copy(datos.fichero("Pelsor.Mdb"), datos.fichero("PaisesDeEA4ABC.Mdb"));
    QFile::copy(datos.fichero("Trevian.Mdb"), datos.fichero("LibroDeEA9ZZZ.Mdb"));
    struct Caso {
        const char *fichero;
        bool vuelve;
    };
    const Caso casos[] = {
        {"Pelsor.Mdb", true},
        {"LibroDeEA4ABC.Mdb", true},
        {"PaisesDeEA4ABC.Mdb", true},
        {"LibroDeEA9ZZZ.Mdb", false},
    };
    soporte.libres = 128 + 110'000;   // three volumes for the countries file
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fichero);
        avisos.borra();
        QDir(medio()).removeRecursively();
        QDir().mkpath(medio());
        const QByteArray bytes = leeFichero(datos.fichero(c.fichero));
        ASSERT_TRUE(salva(c.fichero));
        ASSERT_TRUE(QFile::remove(datos.fichero(c.fichero)));
        const QString antes = QDir(datos.ruta()).entryList(QDir::Files, QDir::Name).join('|');
        EXPECT_EQ(recupera(), c.vuelve) << textos().join("|").toStdString();
        const QString ahora = QDir(datos.ruta()).entryList(QDir::Files, QDir::Name).join('|');
        if (c.vuelve) {
            EXPECT_EQ(leeFichero(datos.fichero(c.fichero)), bytes);
            QStringList esperados = QDir(datos.ruta()).entryList(QDir::Files, QDir::Name);
            esperados.removeOne(c.fichero);
            EXPECT_EQ(esperados.join('|'), antes) << "only the lost file comes back";
            EXPECT_FALSE(vioTexto("copia de resguardo")) << "a lost file has nothing to keep";
        } else {
            EXPECT_TRUE(vioTexto("no es una base de datos de la carpeta de datos"));
            EXPECT_EQ(ahora.toStdString(), antes.toStdString());
        }
    }
    EXPECT_GE(QDir(medio()).entryList({"KzSegV40.*"}, QDir::Files).size(), 1);
}

// A backup whose file would bring SQL of its own into the data folder is
// refused once it has been read back: nothing in the data folder changes, no
// other file is made, the operator is told why. (A view is the operator's
// own: RecuperarLoDelOperador.)
TEST_F(Copia, RecuperarUnFicheroAjenoNoLoPoneEnSuSitio)
{
    QTemporaryDir otro, fuera;
    const QByteArray diplomas = leeFichero(datos.fichero("Diplomas.Mdb"));
    for (const pruebas::CasoAjeno &c : pruebas::casosAjenos()) {
        if (!*c.motivo)
            continue;
        SCOPED_TRACE(c.nombre);
        avisos.borra();
        QDir(medio()).removeRecursively();
        QDir().mkpath(medio());
        const QString ajeno = otro.filePath("Diplomas.Mdb");
        QFile::remove(ajeno);
        escribeFichero(ajeno, diplomas);
        pruebas::haceAjeno(ajeno, "ListaLog", c.tipo, fuera.filePath("Intrusa.Mdb"));
        ASSERT_TRUE(SalvaFichero(ajeno, medio(), 77, s));
        QHash<QString, QByteArray> antes;
        for (const QString &f : QDir(datos.ruta()).entryList(QDir::Files))
            antes.insert(f, leeFichero(datos.fichero(f)));
        EXPECT_FALSE(recupera());
        EXPECT_TRUE(vioTexto("El fichero recuperado (Diplomas.Mdb) contiene"));
        EXPECT_TRUE(vioTexto(c.motivo)) << textos().join("|").toStdString();
        EXPECT_TRUE(vioTexto("Se han producido errores en la recuperación"));
        QHash<QString, QByteArray> despues;
        for (const QString &f : QDir(datos.ruta()).entryList(QDir::Files))
            despues.insert(f, leeFichero(datos.fichero(f)));
        EXPECT_EQ(despues, antes);
        EXPECT_TRUE(QDir(fuera.path()).isEmpty());
    }
}

// What the operator adds to a file with another SQLite tool and the
// program never reads (a view, a table kept without rowid, virtual tables,
// a partial index: pruebas::anadeLoDelOperador) is no code of the file's
// own: the backup of an awards file that holds it, and of one that holds a
// view alone, comes back byte for byte, and the start's check finds nothing
// wrong with it.
TEST_F(Copia, RecuperarLoDelOperador)
{
    QTemporaryDir otro;
    const QByteArray diplomas = leeFichero(datos.fichero("Diplomas.Mdb"));
    for (const bool todo : {false, true}) {
        SCOPED_TRACE(todo ? "todo lo del operador" : "una vista");
        avisos.borra();
        QDir(medio()).removeRecursively();
        QDir().mkpath(medio());
        const QString suyo = otro.filePath("Diplomas.Mdb");
        QFile::remove(suyo);
        escribeFichero(suyo, diplomas);
        if (todo)
            pruebas::anadeLoDelOperador(suyo, "ProvValidas", "Provincia");
        else
            pruebas::haceAjeno(suyo, "ListaLog", pruebas::Ajeno::Vista, otro.filePath("Intrusa.Mdb"));
        const QByteArray bytes = leeFichero(suyo);
        ASSERT_TRUE(SalvaFichero(suyo, medio(), 77, s));
        ASSERT_TRUE(recupera()) << textos().join("|").toStdString();
        EXPECT_FALSE(vioTexto("Se han producido errores en la recuperación"));
        EXPECT_EQ(leeFichero(datos.fichero("Diplomas.Mdb")), bytes);
        EXPECT_EQ(db::danoDeFichero(datos.fichero("Diplomas.Mdb"), plantillaDeFichero("Diplomas.Mdb")), QString());
        db::Database d = db::Database::open(datos.fichero("Diplomas.Mdb"), db::OpenMode::ReadOnly);
        EXPECT_EQ(d.scalar(todo ? "SELECT count(*) FROM SuyaVista" : "SELECT count(*) FROM Vista").toInt(),
                  d.scalar(todo ? "SELECT count(DISTINCT Orden) FROM SuyaSinRowid" : "SELECT count(*) FROM ListaLog").toInt());
    }
}

// A restore over a log another program is writing is refused with one
// message naming the file: the file, its writer's rows and its resguardo
// stay as they were. Once the writer is done, the same restore goes through.
TEST_F(Copia, RecuperarSobreUnaBaseQueOtroEscribeSeRehusa)
{
    soporte.libres = 1'000'000;
    const QByteArray salvado = leeFichero(datos.fichero("Trevian.Mdb"));
    ASSERT_TRUE(salva("Trevian.Mdb"));
    {
        db::Database otro = db::Database::open(datos.fichero("Trevian.Mdb"));
        otro.execute("BEGIN IMMEDIATE");
        otro.execute("INSERT INTO LibroGuardia (NumeroQso, Indicativo) VALUES (1, 'EA4ZZZ')");
        avisos.borra();
        EXPECT_FALSE(recupera());
        EXPECT_TRUE(vioTexto("No se puede recuperar Trevian.Mdb")) << textos().join("|").toStdString();
        EXPECT_FALSE(QFileInfo::exists(datos.fichero("BackLog.Mdb")));
        otro.execute("COMMIT");
    }
    EXPECT_EQ(db::Database::open(datos.fichero("Trevian.Mdb")).scalar("SELECT count(*) FROM LibroGuardia").toInt(), 1);
    avisos.borra();
    ASSERT_TRUE(recupera()) << textos().join("|").toStdString();
    EXPECT_EQ(leeFichero(datos.fichero("Trevian.Mdb")), salvado);
}
