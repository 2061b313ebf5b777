// The program started, as main() composes it, on a data folder where one
// file of the current book, or one of the shared files the start works on,
// is damaged: emptied to 0 bytes, overwritten so that it is no database, a
// table the start reads damaged, the one row of a control table lost, or a
// log of a mixed layout that no older layout is (it lacks the columns a
// step appends before others a later step appends: the steps would append
// them after those).
// The start changes nothing in that file, and one message names it and sends
// the operator to "Compactar Base de Datos"; a damaged log or register gets
// no registration of the book either.

#include "app/tests/ProgramaCompuesto.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/pruebas/Definiciones.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <vector>

namespace {

const QDateTime kAhoraArranque(QDate(2024, 5, 11), QTime(12, 0), Qt::UTC);

QByteArray huellaDe(const QString &fichero)
{
    return QCryptographicHash::hash(pruebas::leeFichero(fichero), QCryptographicHash::Sha1);
}

// The first page of `tabla` and of each of its indexes in the database file
// `ruta` (closed) made unreadable: every read of the table fails, the file
// still opens.
void danaRaiz(const QString &ruta, const QString &tabla)
{
    std::vector<qint64> raices;
    qint64 tamano = 0;
    {
        db::Database b = db::Database::open(ruta);
        for (const QVariantList &f : b.rows(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = ? "
                                                           "AND rootpage > 1"),
                                            {tabla}))
            raices.push_back(f.value(0).toLongLong());
        tamano = b.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    ASSERT_FALSE(raices.empty()) << tabla.toStdString();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (const qint64 raiz : raices) {
        ASSERT_TRUE(f.seek((raiz - 1) * tamano));
        ASSERT_EQ(f.write(QByteArray(8, '\xAB')), 8);
    }
}

void vacia(const QString &ruta) { ASSERT_TRUE(QFile::resize(ruta, 0)); }

// Its first bytes, and with them the header that makes it a database, overwritten.
void noEsBase(const QString &ruta)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(QByteArray(100, '\xAB')), 100);
}

// The log without the satellite columns (Pueblo, Satelite, EntradaSat,
// SalidaSat), which a step appends before IndicativoPropio.
void sinLosDelSatelite(const QString &ruta)
{
    for (const char *c : {"Pueblo", "Satelite", "EntradaSat", "SalidaSat"})
        pruebas::quitaColumna(ruta, QStringLiteral("LibroGuardia"), QString::fromLatin1(c));
}

void sinFilas(const QString &ruta, const QString &tabla)
{
    db::Database::open(ruta).execute(QStringLiteral("DELETE FROM %1").arg(db::quoteIdent(tabla)));
}

struct CasoArranque {
    const char *nombre;
    QString (*fichero)(const shell::Rutas &);   // the damaged file, of the book the first start registered
    std::function<void(const QString &)> dana;
    const char *dice;                            // what the message says of the file, after its name
};

void PrintTo(const CasoArranque &c, std::ostream *os) { *os << c.nombre; }

QString libro(const shell::Rutas &r) { return r.RutaLibro; }
QString paises(const shell::Rutas &r) { return r.RutaPaises; }
QString diplomas(const shell::Rutas &r) { return r.RutaDiplomas; }
QString concursos(const shell::Rutas &r) { return r.RutaConcursos; }
QString registro(const shell::Rutas &r) { return r.registro(); }
QString estaciones(const shell::Rutas &r) { return r.estaciones(); }
QString cat(const shell::Rutas &r) { return r.cat(); }

const CasoArranque kCasosArranque[] = {
    {"LibroVacio", libro, vacia, "está vacío"},
    {"LibroQueNoEsBase", libro, noEsBase, "está dañado"},
    {"LibroSinFilaDeControl", libro, [](const QString &f) { sinFilas(f, QStringLiteral("Control")); },
     "está dañado: su tabla Control ha perdido su fila"},
    {"LibroDeDisposicionMezclada", libro, sinLosDelSatelite,
     "está dañado: la definición de su tabla LibroGuardia no es la del programa (le falta la columna Pueblo, que va "
     "delante de la columna IndicativoPropio)"},
    {"PaisesVacio", paises, vacia, "está vacío"},
    {"PaisesQueNoEsBase", paises, noEsBase, "está dañado"},
    {"PaisesConDxccDanada", paises, [](const QString &f) { danaRaiz(f, QStringLiteral("Dxcc")); },
     "está dañado: no se pueden leer todas las páginas de su tabla Dxcc"},
    {"DiplomasVacio", diplomas, vacia, "está vacío"},
    {"DiplomasQueNoEsBase", diplomas, noEsBase, "está dañado"},
    {"DiplomasConAdmDiplomasDanada", diplomas, [](const QString &f) { danaRaiz(f, QStringLiteral("AdmDiplomas")); },
     "está dañado: no se pueden leer todas las páginas de su tabla AdmDiplomas"},
    {"ConcursosVacio", concursos, vacia, "está vacío"},
    {"ConcursosQueNoEsBase", concursos, noEsBase, "está dañado"},
    {"ConcursosSinFilaDeControl", concursos,
     [](const QString &f) { sinFilas(f, QStringLiteral("ControlConcursos")); },
     "está dañado: su tabla ControlConcursos ha perdido su fila"},
    {"RegistroVacio", registro, vacia, "está vacío"},
    {"RegistroConLibroActualDanada", registro,
     [](const QString &f) { danaRaiz(f, QStringLiteral("LibroActual")); },
     "está dañado: no se pueden leer todas las páginas de su tabla LibroActual"},
    {"EstacionesVacio", estaciones, vacia, "está vacío"},
    {"CatQueNoEsBase", cat, noEsBase, "está dañado"},
};

class ArranqueDanado : public compuesto::ProgramaCompuesto, public ::testing::WithParamInterface<CasoArranque> {
protected:
    ArranqueDanado() : ProgramaCompuesto(kAhoraArranque)
    {
        respondePorDefecto();
        estacionPropia();
    }
    // Kz40 started: its load, its first activation, then the "Iniciar" key.
    void arranca()
    {
        creaMenu();
        menu->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() == 1; }, 20000));
        menu->iniciarClick();
    }
};

TEST_P(ArranqueDanado, ElArranqueNoCambiaElFicheroYLoNombraUnaVezConLaReparacion)
{
    const CasoArranque &c = GetParam();
    // The first start registers the book of the own station, EA4ZZ.
    arranca();
    ASSERT_EQ(QFileInfo(sesion.rutas.RutaLibro).fileName(), QStringLiteral("LibroDeEA4ZZ.Mdb"));
    ASSERT_TRUE(ui::avisosMostrados().empty()) << avisosConTitulo().toStdString();
    cierra();

    const QString fichero = c.fichero(sesion.rutas);
    c.dana(fichero);
    if (::testing::Test::HasFatalFailure())
        return;
    const QString nombre = QFileInfo(fichero).fileName();
    const QByteArray antes = huellaDe(fichero);
    const QString reg = sesion.rutas.registro();
    const QByteArray registroAntes = huellaDe(reg);

    ui::borraAvisos();
    arranca();
    EXPECT_EQ(huellaDe(fichero), antes) << nombre.toStdString();
    // A damaged log is no book to register.
    if (fichero == sesion.rutas.RutaLibro) {
        EXPECT_EQ(huellaDe(reg), registroAntes);
    }
    ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisosConTitulo().toStdString();
    const ui::Aviso &a = ui::avisosMostrados().front();
    std::printf("[          ] %s: %s\n", c.nombre, qPrintable(QString(a.texto).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    EXPECT_TRUE(a.texto.contains(nombre)) << a.texto.toStdString();
    EXPECT_TRUE(a.texto.contains(QString::fromUtf8(c.dice))) << a.texto.toStdString();
    EXPECT_TRUE(a.texto.endsWith(db::consejoReparacion())) << a.texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ficheros, ArranqueDanado, ::testing::ValuesIn(kCasosArranque),
                         [](const ::testing::TestParamInfo<CasoArranque> &i) { return std::string(i.param.nombre); });

} // namespace
