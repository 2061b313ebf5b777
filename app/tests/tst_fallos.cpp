// Failures as an operator meets them, through the windows the program
// composes on a data folder made from the templates: a database another
// program holds locked for writing (a real second process), a damaged page
// in the log book, a damaged countries file, a refused restore and one that
// does not complete. Each
// failure is told once, changes nothing, leaves the window's buttons as they
// were, and the same buttons work once the cause is gone.

#include "app/tests/ProgramaFallos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace compuesto;

// Store in each window with its file locked by another program, then free.
TEST_F(Fallos, CadaVentanaConSuBaseBloqueadaAvisaUnaVezYLuegoGraba)
{
    arranca();
    const QString libro = sesion.rutas.RutaLibro;
    const auto qsos = [libro] { return cuenta(libro, QStringLiteral("SELECT count(*) FROM LibroGuardia")); };
    struct Caso {
        const char *modulo;
        QString fichero;
        std::function<void(QWidget *)> prepara;   // up to the moment before the store
        std::function<void(QWidget *)> graba;
        std::function<int()> estado;
    } casos[] = {
        {"FLibroG", libro,
         [](QWidget *) {
             tecla(Qt::Key_F1);
             teclea(QStringLiteral("EA4ABC"));
             tecla(Qt::Key_Return);
         },
         [](QWidget *) { tecla(Qt::Key_F12); }, qsos},
        {"FQsos", libro,
         [](QWidget *w) {
             teclea(QStringLiteral("ea4abd"));
             tecla(Qt::Key_Return);
             static_cast<nets::FQsos *>(w)->text1(5)->setText(QStringLiteral("ANA"));
         },
         [](QWidget *) { tecla(Qt::Key_F12); }, qsos},
        {"FEstaciones", sesion.rutas.estaciones(),
         [](QWidget *w) { llenaEstacion(static_cast<stations::FEstaciones *>(w)); },
         [](QWidget *) { tecla(Qt::Key_F12); },
         [this] {
             return cuenta(sesion.rutas.estaciones(),
                           QStringLiteral("SELECT count(*) FROM Estaciones WHERE Indicativo = 'EA7NEW'"));
         }},
        {"FConcursos", sesion.rutas.RutaConcursos,
         [](QWidget *w) {
             auto *c = static_cast<contestdefs::FConcursos *>(w);
             tecla(Qt::Key_F1);
             const std::pair<int, const char *> cajas[] = {{1, "PRUEBA FALLOS"}, {2, "2024"},   {3, "ssb"},
                                                           {5, "110524"},        {6, "0000"},   {7, "120524"},
                                                           {8, "2359"}};
             for (const auto &[i, t] : cajas)
                 escribe(c->caja(i), QString::fromLatin1(t));
         },
         [](QWidget *) { tecla(Qt::Key_F12); },
         [this] { return cuenta(sesion.rutas.RutaConcursos, QStringLiteral("SELECT count(*) FROM Concursos")); }},
        {"FPaises", sesion.rutas.RutaPaises,
         [](QWidget *w) { llenaPais(static_cast<geo::FPaises *>(w)); },
         [](QWidget *) { tecla(Qt::Key_F12); },
         [this] {
             return cuenta(sesion.rutas.RutaPaises, QStringLiteral("SELECT count(*) FROM Dxcc WHERE Dxcc = 'XX1'"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modulo);
        QWidget *w = abre(QString::fromLatin1(c.modulo));
        ASSERT_NE(w, nullptr);
        c.prepara(w);
        bloqueadaYLibre(w, c.fichero, [&] { c.graba(w); }, c.estado);
    }
}

// The contest log: a QSO stored and F9 with the log locked; after F9 fails
// every key of the log is back (F3, F4, F7, F9, FIN, the working date), and
// F9 scores once the lock is gone.
TEST_F(Fallos, ElRegistroDelConcursoSigueUsableTrasFallarF9)
{
    arranca();
    contestlog::FLogConcurso *log = registroDeConcurso();
    ASSERT_NE(log, nullptr);
    const auto celda = [log](const char *c) { return log->celdaActual(QLatin1String(c)); };
    const QString libro = sesion.rutas.RutaLibro;
    const auto qsos = [libro] { return cuenta(libro, QStringLiteral("SELECT count(*) FROM LibroGuardia")); };

    // A QSO stored with the log locked, then free.
    celda("Banda")->setText(QStringLiteral("14"));
    celda("Indicativo")->setFocus();
    QTest::keyClicks(celda("Indicativo"), QStringLiteral("DL1ABC"));
    tecla(Qt::Key_Return);
    celda("NumeralRecibido")->setText(QStringLiteral("7"));
    celda("Duplicado")->setFocus();
    bloqueadaYLibre(log, libro, [] { tecla(Qt::Key_F12); }, qsos);
    ASSERT_EQ(qsos(), 1);
    tecla(Qt::Key_Escape);

    // F9 with the log locked: its scores stay, its keys come back.
    db::Database::open(libro).execute(QStringLiteral("UPDATE LibroGuardia SET PuntosRecibidos = 9, Multiplicador = 0"));
    const auto puntos = [libro] {
        return cuenta(libro, QStringLiteral("SELECT sum(PuntosRecibidos) * 10 + sum(Multiplicador) FROM LibroGuardia"));
    };
    using B = contestlog::FLogConcurso;
    ASSERT_TRUE(log->boton(B::ActMult)->isEnabled());
    bloqueadaYLibre(log, libro, [] { tecla(Qt::Key_F9); }, puntos);
    EXPECT_EQ(puntos(), 11);   // one point, one multiplier
    for (B::Boton b : {B::ModificarReg, B::BorrarReg, B::Libro, B::ActMult, B::Volver})
        EXPECT_TRUE(log->boton(b)->isEnabled()) << b;
    EXPECT_FALSE(log->procesoMult()->isVisible());

    // Modify with the log locked: the QSO keeps its serial, the window stays
    // in the modification; once free the same F12 stores it.
    const auto numeral = [libro] {
        return cuenta(libro, QStringLiteral("SELECT NumeralRecibido FROM LibroGuardia WHERE Indicativo = 'DL1ABC'"));
    };
    ASSERT_EQ(numeral(), 7);
    tecla(Qt::Key_F3);
    ASSERT_TRUE(log->boton(B::Aceptar)->isEnabled());
    celda("NumeralRecibido")->setText(QStringLiteral("8"));
    celda("Duplicado")->setFocus();
    bloqueadaYLibre(log, libro, [] { tecla(Qt::Key_F12); }, numeral);
    EXPECT_EQ(numeral(), 8);
    for (B::Boton b : {B::ModificarReg, B::BorrarReg, B::Libro, B::ActMult})
        EXPECT_TRUE(log->boton(b)->isEnabled()) << b;

    // Delete with the log locked: asked and confirmed, the QSO stays; once
    // free the same F12 deletes it.
    tecla(Qt::Key_F4);
    ASSERT_TRUE(log->boton(B::Aceptar)->isEnabled());
    bloqueadaYLibre(log, libro, [] { tecla(Qt::Key_F12); }, qsos, 1);
    EXPECT_EQ(qsos(), 0);
    log->close();
}

// The log book's modification and deletion with the log locked by another
// program, then free: each fails once with the file named, changes nothing
// and leaves the list's keys; the same keys then do it.
TEST_F(Fallos, ModificarYBorrarEnElLibroConElLibroBloqueado)
{
    arranca();
    const QString libro = sesion.rutas.RutaLibro;
    auto *w = qobject_cast<logbook::FLibroG *>(abre(QStringLiteral("FLibroG")));
    ASSERT_NE(w, nullptr);
    // The QSO, stored as the operator stores it.
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    ASSERT_EQ(cuenta(libro, QStringLiteral("SELECT count(*) FROM LibroGuardia")), 1) << avisos().toStdString();
    if (!w->ModoOperacion.isEmpty())
        tecla(Qt::Key_Escape);
    const auto consulta = [] {
        tecla(Qt::Key_F2);
        teclea(QStringLiteral("EA4ABC"));
        tecla(Qt::Key_F12);
    };
    casosBloqueados(
        w, libro,
        {
        {"modificar",
         [&] {
             consulta();
             tecla(Qt::Key_F3);
             ASSERT_EQ(w->ModoOperacion, QStringLiteral("MODIFICAR"));
             w->text1(5)->setText(QStringLiteral("PEPE"));
             w->text1(5)->setFocus();
         },
         [] { tecla(Qt::Key_F12); },
         QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE Operador = 'PEPE'"), 0},
        {"borrar", consulta,
         [] {
             tecla(Qt::Key_F4);
             tecla(Qt::Key_F12);
         },
         QStringLiteral("SELECT count(*) FROM LibroGuardia"), 1},
        },
        [] { tecla(Qt::Key_Escape); });
}

// The contest editor's modification and deletion with the contests file
// locked by another program, then free, through the same keys.
TEST_F(Fallos, ModificarYBorrarUnConcursoConSuBaseBloqueada)
{
    arranca();
    const QString concursos = sesion.rutas.RutaConcursos;
    auto *c = qobject_cast<contestdefs::FConcursos *>(abre(QStringLiteral("FConcursos")));
    ASSERT_NE(c, nullptr);
    tecla(Qt::Key_F1);
    const std::pair<int, const char *> cajas[] = {{1, "PRUEBA FALLOS"}, {2, "2024"},   {3, "ssb"}, {5, "110524"},
                                                  {6, "0000"},          {7, "120524"}, {8, "2359"}};
    for (const auto &[i, t] : cajas)
        escribe(c->caja(i), QString::fromLatin1(t));
    tecla(Qt::Key_F12);
    ASSERT_EQ(cuenta(concursos, QStringLiteral("SELECT count(*) FROM Concursos")), 1) << avisos().toStdString();
    const auto muestra = [] {
        tecla(Qt::Key_F2);
        tecla(Qt::Key_F12);
    };
    casosBloqueados(
        c, concursos,
        {
        {"modificar",
         [&] {
             muestra();
             tecla(Qt::Key_F3);
             escribe(c->caja(6), QStringLiteral("0100"));
         },
         [] { tecla(Qt::Key_F12); },
         QStringLiteral("SELECT count(*) FROM Concursos WHERE DesdeHora IN ('0100', '01:00')"), 0},
        {"borrar", muestra,
         [] {
             tecla(Qt::Key_F4);
             tecla(Qt::Key_F12);
         },
         QStringLiteral("SELECT count(*) FROM Concursos"), 1},
        });
}

// The renumbering of the upkeep utilities with the log locked, then free,
// through the same Aceptar.
TEST_F(Fallos, RenumerarConElLibroBloqueadoAvisaYLuegoRenumera)
{
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        for (int i = 1; i <= 3; ++i)
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo) "
                                         "VALUES (?, ?, '10:00', 'F5ABC')"),
                          {10 - i, QDateTime(QDate(2024, 5, i), QTime())});
    }
    arranca();
    const QString libro = sesion.rutas.RutaLibro;
    const auto numeros = [libro] {
        return cuenta(libro, QStringLiteral("SELECT group_concat(NumeroQso, '') FROM "
                                            "(SELECT NumeroQso FROM LibroGuardia ORDER BY rowid)"));
    };
    ASSERT_EQ(numeros(), 987);
    EXPECT_TRUE(conVentanaDelMenu<ownstation::RepRnum>(QStringLiteral("RepRnum"), QStringLiteral("RENUMERAR"),
                                                       [&](ownstation::RepRnum *w) {
                                                           w->numeroQso()->setText(QStringLiteral("0"));
                                                           bloqueadaYLibre(
                                                               w, libro,
                                                               [w] { QTest::mouseClick(w->aceptar(), Qt::LeftButton); },
                                                               numeros);
                                                           QTest::mouseClick(w->cancelar(), Qt::LeftButton);
                                                       }));
    EXPECT_EQ(numeros(), 123);
}

// A page of the log book damaged on the disk: paging the whole book shows
// every row that reads, each page tells how many of its rows it left out,
// and no row is skipped in silence.
TEST_F(Fallos, HistorialConUnaPaginaDanadaDiceCuantasFilasDejaFuera)
{
    const int total = 300;
    int pagina = 0, filasPagina = 0;
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.beginTrans();
        for (int i = 1; i <= total; ++i)
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                         "Modo, Operador) VALUES (?, ?, '10:00', 'EA4ABC', '14', 'SSB', "
                                         "'UN NOMBRE BASTANTE LARGO PARA LLENAR LA FILA')"),
                          {i, QDateTime(QDate(2024, 1, 1).addDays(i), QTime())});
        libro.commitTrans();
        const auto hojas = libro.rows(QStringLiteral("SELECT pageno, ncell FROM dbstat WHERE name = 'LibroGuardia' "
                                                     "AND pagetype = 'leaf' ORDER BY path"));
        ASSERT_GE(hojas.size(), 5u);
        pagina = hojas[hojas.size() / 2][0].toInt();
        filasPagina = hojas[hojas.size() / 2][1].toInt();
    }
    {
        QFile f(sesion.rutas.RutaLibro);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(qint64(pagina - 1) * 4096);
        f.write(QByteArray(8, '\xAB'));
    }
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abre(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    ui::borraAvisos();
    // The whole book: a query with no criteria.
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    qso::CuadriculaQsos &g = *libro->controles().frameLista;
    ASSERT_EQ(g.TotalRegistrosLista, total) << avisos().toStdString();
    QSet<int> vistos;
    const auto lee = [&] {
        for (int f = 0; f < g.LineasPorPagina; ++f)
            if (const QString n = g.celda(QStringLiteral("NumeroQso"), f)->text(); !n.isEmpty())
                vistos.insert(n.toInt());
    };
    lee();
    for (int n = 0; n < total; ++n) {
        if (g.PosicionLista - g.FilaActual - 1 + g.LineasPorPagina >= total)
            break;
        tecla(Qt::Key_PageDown);
        lee();
    }
    int dejados = 0;
    for (const ui::Aviso &a : ui::avisosMostrados()) {
        const auto m = QRegularExpression(QStringLiteral("^No se han podido leer (\\d+) de los QSO de esta página"))
                           .match(a.texto);
        ASSERT_TRUE(m.hasMatch()) << a.texto.toStdString();
        EXPECT_TRUE(a.texto.contains(QFileInfo(sesion.rutas.RutaLibro).fileName())) << a.texto.toStdString();
        dejados += m.captured(1).toInt();
    }
    std::printf("[          ] Página %d del libro (%d filas): %d QSO leídos, %d dejados fuera en %d avisos\n",
                pagina, filasPagina, int(vistos.size()), dejados, int(ui::avisosMostrados().size()));
    // Every row is either shown or counted: the damaged page's rows (and any
    // neighbour that reads through it) are told, none skipped in silence.
    EXPECT_GE(dejados, filasPagina);
    EXPECT_LT(dejados, 2 * filasPagina);
    EXPECT_EQ(int(vistos.size()) + dejados, total);
    // The window goes on: a new entry starts.
    tecla(Qt::Key_Escape);
    tecla(Qt::Key_F1);
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("ALTA"));
}

// A damaged countries file: "Gestión de Países" names that file and the
// repair utility, not the log book.
TEST_F(Fallos, FicheroDePaisesDanadoLoNombraYRemiteALaReparacion)
{
    arranca();
    const QString paises = sesion.rutas.RutaPaises;
    {
        QFile f(paises);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(100, '\xAB'));
    }
    ui::borraAvisos();
    const auto [grupo, indice] = opcion(QStringLiteral("FPaises"));
    menu->procesaMenu(grupo, indice);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisos().toStdString();
    const QString texto = ui::avisosMostrados()[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se puede leer el fichero de países"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QFileInfo(paises).fileName())) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("\"Compactar Base de Datos\""))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Libro de Guardia"))) << texto.toStdString();
}

// A restore refused (an empty medium) after a backup: the figures of the
// backup are gone while the refusal is on the screen.
TEST_F(Fallos, RecuperarRehusadoNoMuestraLasCifrasDeLaCopiaAnterior)
{
    arranca();
    QTemporaryDir medio, vacio;
    QStringList cifras;
    ui::instalaRespondedor([&cifras](const ui::Aviso &a) {
        if (auto *w = qobject_cast<ownstation::CopiaSeg *>(QApplication::activeModalWidget()))
            cifras << w->text1()->text() + QLatin1Char('|') + w->text2()->text();
        return a.defecto;
    });
    EXPECT_TRUE(conVentanaDelMenu<ownstation::CopiaSeg>(QStringLiteral("CopiaSeg"), {}, [&](ownstation::CopiaSeg *w) {
        w->fijaSoporte(medio.path());
        QTest::mouseClick(w->salvar(), Qt::LeftButton);
        const auto f = w->file1()->findItems(QStringLiteral("Estacion.Mdb"), Qt::MatchFixedString);
        ASSERT_EQ(f.size(), 1);
        w->file1()->setCurrentItem(f[0]);
        QTest::mouseClick(w->aceptar(), Qt::LeftButton);
        ASSERT_NE(w->text2()->text(), QStringLiteral("0"));
        ASSERT_FALSE(w->text2()->text().isEmpty());
        cifras.clear();
        w->fijaSoporte(vacio.path());
        QTest::mouseClick(w->recupera(), Qt::LeftButton);
        QTest::mouseClick(w->salir(), Qt::LeftButton);
    }));
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    ASSERT_FALSE(cifras.isEmpty());
    for (const QString &c : cifras)
        EXPECT_EQ(c, QStringLiteral("|"));
}


// A restore started with Aceptar that does not complete (the target held by
// a folder of the same name; the volume cut short once the restore was
// prepared, whose next volume is not there, given up): its figures are gone when the restore's failure is told
// and after it, as after a backup that ends early.
TEST_F(Fallos, RecuperarQueNoTerminaNoMuestraCifras)
{
    arranca();
    struct Caso { const char *nombre, *fichero; std::function<void(const QString &medio)> dana; };
    const Caso casos[] = {
        {"destino ocupado por una carpeta", "AdmRpt.Mdb", [&](const QString &) {
             const QString destino = QDir(datos.ruta()).filePath(QStringLiteral("AdmRpt.Mdb"));
             QFile::rename(destino, destino + QStringLiteral(".aparte"));
             QDir().mkpath(destino);
         }},
        {"volumen cortado", "Concurso.Mdb", [](const QString &medio) {
             QFile v(QDir(medio).filePath(QStringLiteral("KzSegV40.001")));
             ASSERT_TRUE(v.open(QIODevice::ReadWrite));
             v.resize(v.size() / 2);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir medio;
        QStringList alAvisar;
        ui::instalaRespondedor([&alAvisar](const ui::Aviso &a) {
            if (a.titulo == QStringLiteral("ERROR EN RECUPERACIÓN"))
                if (auto *w = qobject_cast<ownstation::CopiaSeg *>(QApplication::activeModalWidget()))
                    alAvisar << w->text1()->text() + QLatin1Char('|') + w->text2()->text();
            return a.botones == ui::Botones::AceptarCancelar ? ui::Respuesta::Cancelar : a.defecto;
        });
        QString trasAceptar = QStringLiteral("sin recuperar");
        EXPECT_TRUE(conVentanaDelMenu<ownstation::CopiaSeg>(QStringLiteral("CopiaSeg"), {}, [&](ownstation::CopiaSeg *w) {
            w->fijaSoporte(medio.path());
            QTest::mouseClick(w->salvar(), Qt::LeftButton);
            const auto f = w->file1()->findItems(QLatin1String(c.fichero), Qt::MatchFixedString);
            ASSERT_EQ(f.size(), 1);
            w->file1()->setCurrentItem(f[0]);
            QTest::mouseClick(w->aceptar(), Qt::LeftButton);
            QTest::mouseClick(w->recupera(), Qt::LeftButton);
            EXPECT_TRUE(w->aceptar()->isEnabled());
            EXPECT_FALSE(w->text1()->text().isEmpty());
            c.dana(medio.path());
            if (w->aceptar()->isEnabled()) {
                QTest::mouseClick(w->aceptar(), Qt::LeftButton);
                trasAceptar = w->text1()->text() + QLatin1Char('|') + w->text2()->text();
            }
            QTest::mouseClick(w->salir(), Qt::LeftButton);
        }));
        ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
        EXPECT_EQ(alAvisar, QStringList{QStringLiteral("|")}) << avisos().toStdString();
        EXPECT_EQ(trasAceptar, QStringLiteral("|"));
        ui::borraAvisos();
    }
}

} // namespace
