// The contest log window offscreen on fresh templates, opened on a slot as
// the contest editor opens it: the first page and the line keys on logs of
// 0, 7, 8, 10 and 14 QSOs, the grid's columns, the serial sent, the new
// line's defaults, the option panels, the card, the own-callsign refusal and
// the mends (bound names, per-window origin, refused opening).

#include "contestlog/tests/FixturaLogConcurso.h"

#include "qso/ContextoRegistro.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/Satelites.h"

#include "callsigns/Locator.h"
#include "platform/ui/Mensajes.h"

#include <QComboBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

using namespace contestdefs;
using contestlog::FLogConcurso;
using pruebaslog::FixturaLogConcurso;

namespace {

using LogConcurso = FixturaLogConcurso;

// One key case: a log of `qsos` QSOs opened (its first activation opens the
// new line), then `teclas`; where the cursor ends.
struct CasoTeclas {
    int qsos;
    std::vector<int> teclas;
    int linea;           // LineaActual
    int posicion;        // PosicionQsoActual
    int primera;         // QSO of line 0, counted in this contest; qsos + 1 the new line, 0 empty
    int pitidos;
    const char *modo;    // ModoOperacionConcurso
    const char *foco;    // the box with the focus ("" for none checked)
};

TEST_F(LogConcurso, PrimeraPaginaYTeclasDeLinea)
{
    std::map<int, qint64> concurso;
    for (int n : {0, 7, 8, 10, 14}) {
        concurso[n] = define(QStringLiteral("PAGINAS %1").arg(n));
        qsos(concurso[n], n);
    }
    // The log's QSOs are numbered in the order the contests were filled.
    const auto numero = [&](int n, int i) {
        int antes = 0;
        for (int m : {0, 7, 8, 10, 14})
            if (m < n)
                antes += m;
        return QString::number(antes + i);
    };
    using K = Qt::Key;
    const CasoTeclas casos[] = {
        // Opening: the last block of seven, the new line below the last QSO.
        {10, {}, 3, 11, 8, 0, "ALTA", "Indicativo_3"},
        {7, {}, 0, 8, 8, 0, "ALTA", "Indicativo_0"},
        {8, {}, 1, 9, 8, 0, "ALTA", "Indicativo_1"},
        {14, {}, 0, 15, 15, 0, "ALTA", "Indicativo_0"},
        {0, {}, 0, 1, 1, 1, "ALTA", "Indicativo_0"},
        // Up abandons the new line; from a fresh page it brings the page back.
        {10, {K::Key_Up}, 2, 10, 8, 0, "", "FechaQso_2"},
        {7, {K::Key_Up}, 6, 7, 1, 0, "", "FechaQso_6"},
        {14, {K::Key_Up}, 6, 14, 8, 0, "", "FechaQso_6"},
        {0, {K::Key_Up}, 0, 1, 0, 2, "", "FechaQso_0"},
        {0, {K::Key_Up, K::Key_Down}, 0, 1, 1, 3, "ALTA", "Indicativo_0"},
        // Paging.
        {8, {K::Key_Up, K::Key_PageUp}, 6, 7, 1, 0, "", "FechaQso_6"},
        {8, {K::Key_Up, K::Key_PageUp, K::Key_PageDown}, 0, 8, 8, 0, "", "FechaQso_0"},
        {14, {K::Key_Up, K::Key_PageDown}, 6, 14, 8, 1, "", "FechaQso_6"},
        {10, {K::Key_Up, K::Key_End}, 0, 8, 8, 0, "", "FechaQso_0"},
        {10, {K::Key_Up, K::Key_Home}, 0, 1, 1, 0, "", "FechaQso_0"},
        {10, {K::Key_Up, K::Key_Home, K::Key_Up}, 0, 1, 1, 1, "", "FechaQso_0"},
        {10, {K::Key_Up, K::Key_Home, K::Key_PageUp}, 0, 1, 1, 1, "", "FechaQso_0"},
        {10, {K::Key_Up, K::Key_Up, K::Key_Up, K::Key_Up}, 6, 7, 1, 0, "", "FechaQso_6"},
        {10, {K::Key_Up, K::Key_Home, K::Key_Down}, 1, 2, 1, 0, "", "FechaQso_1"},
        {7, {K::Key_Up, K::Key_Home, K::Key_Down, K::Key_Down, K::Key_Down, K::Key_Down, K::Key_Down, K::Key_Down},
         6, 7, 1, 0, "", "FechaQso_6"},
        {10, {K::Key_Up, K::Key_Up, K::Key_Up, K::Key_Up, K::Key_Down}, 0, 8, 8, 0, "", "FechaQso_0"},
        // Down on the last QSO opens the new line; on a full page, a fresh one.
        {10, {K::Key_Up, K::Key_Down}, 3, 11, 8, 0, "ALTA", "Indicativo_3"},
        {7, {K::Key_Up, K::Key_Down}, 0, 8, 8, 0, "ALTA", "Indicativo_0"},
        // Refused in "ALTA": PgDn, End and Down back to the callsign, PgUp
        // and Home only beep.
        {10, {K::Key_PageUp}, 3, 11, 8, 1, "ALTA", "Indicativo_3"},
        {10, {K::Key_PageDown}, 3, 11, 8, 1, "ALTA", "Indicativo_3"},
        {10, {K::Key_Home}, 3, 11, 8, 1, "ALTA", "Indicativo_3"},
        {10, {K::Key_End}, 3, 11, 8, 1, "ALTA", "Indicativo_3"},
        {10, {K::Key_Down}, 3, 11, 8, 1, "ALTA", "Indicativo_3"},
    };
    for (const CasoTeclas &c : casos) {
        SCOPED_TRACE(testing::Message() << c.qsos << " QSOs, " << c.teclas.size() << " teclas");
        avisos.borra();
        ASSERT_NE(abre(concurso[c.qsos]), nullptr);
        for (int k : c.teclas)
            tecla(k);
        EXPECT_EQ(v->LineaActual, c.linea);
        EXPECT_EQ(v->PosicionQsoActual, c.posicion);
        EXPECT_EQ(v->TotalQsosConcurso, c.qsos);
        // Every contest's new line takes the number after the log's last QSO (39).
        const QString primera = c.primera == 0           ? QString()
                                : c.primera > c.qsos     ? QStringLiteral("40")
                                                         : numero(c.qsos, c.primera);
        EXPECT_EQ(linea("NumeroQso", 0), primera);
        EXPECT_EQ(avisos.pitidos, c.pitidos);
        EXPECT_EQ(v->ModoOperacionConcurso, QLatin1String(c.modo));
        EXPECT_EQ(foco(), QLatin1String(c.foco));
        // Only the current line's date is marked; an empty log's abandoned
        // line is left unmarked.
        const int marcada = c.qsos == 0 && v->ModoOperacionConcurso.isEmpty() ? -1 : c.linea;
        for (int f = 0; f < contestlog::kLineasPorPagina; ++f)
            EXPECT_EQ(celda("FechaQso", f)->palette().color(QPalette::Base) == QColor(255, 255, 0), f == marcada) << f;
        cierra();
    }
}

TEST_F(LogConcurso, LaLineaNuevaYElNumeroSeConservanAlAbandonarla)
{
    const qint64 n = define(QStringLiteral("NUEVA"));
    qsos(n, 10);
    ASSERT_NE(abre(n), nullptr);
    // 10:20 UTC, the station at UTC: the line's clock runs every 30 s.
    EXPECT_EQ(linea("NumeroQso", 3), QStringLiteral("11"));
    EXPECT_EQ(linea("FechaQso", 3), QStringLiteral("01-03-2026"));
    EXPECT_EQ(linea("HoraQso", 3), QStringLiteral("10:20"));
    EXPECT_EQ(linea("IndicativoPropio", 3), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(linea("RsEnviado", 3), QStringLiteral("59"));
    EXPECT_EQ(linea("RsRecibido", 3), QStringLiteral("59"));
    EXPECT_EQ(linea("NumeralEnviado", 3), QStringLiteral("0001"));
    EXPECT_EQ(v->controles().timer2->interval(), 30000);
    EXPECT_TRUE(v->controles().timer2->isActive());
    EXPECT_EQ(v->numQsos()->text(), QStringLiteral("Pulse ENTER"));
    EXPECT_EQ(v->label11()->text(), QStringLiteral("Pulse [FLECHA-Arriba] o CANCELAR"));
    // The callsign has the focus: Aceptar waits for its Enter.
    EXPECT_FALSE(v->boton(FLogConcurso::Aceptar)->isEnabled());
    EXPECT_TRUE(v->boton(FLogConcurso::Cancelar)->isEnabled());
    EXPECT_FALSE(v->boton(FLogConcurso::ModificarReg)->isEnabled());
    // The record card holds the line.
    EXPECT_EQ(v->text1(0)->text(), QStringLiteral("11"));
    EXPECT_EQ(v->text1(16)->text(), QStringLiteral("NUEVA"));
    EXPECT_EQ(v->text1(17)->text(), QStringLiteral("2026"));
    EXPECT_EQ(v->text1(23)->text(), QStringLiteral("0001"));
    EXPECT_EQ(v->text1(1)->text(), QStringLiteral("FIJA"));
    // Until the callsign is taken only its box is free.
    EXPECT_FALSE(celda("Indicativo", 3)->bloqueoRaton());
    EXPECT_TRUE(celda("NumeralEnviado", 3)->bloqueoRaton());
    EXPECT_TRUE(celda("HoraQso", 3)->bloqueoRaton());

    reloj.avanza(60);
    v->controles().timer2->start(1);
    QTest::qWait(50);
    EXPECT_EQ(linea("HoraQso", 3), QStringLiteral("10:21"));

    // The log book moves on meanwhile: the line keeps its number.
    libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = 40"));
    tecla(Qt::Key_Escape);   // Cancelar presses Up
    EXPECT_TRUE(v->ModoOperacionConcurso.isEmpty());
    EXPECT_TRUE(linea("NumeroQso", 3).isEmpty());
    EXPECT_FALSE(v->controles().timer2->isActive());
    EXPECT_EQ(v->numQsos()->text(), QStringLiteral(" 10 QSO"));
    EXPECT_TRUE(v->boton(FLogConcurso::ModificarReg)->isEnabled());
    tecla(Qt::Key_Down);
    EXPECT_EQ(linea("NumeroQso", 3), QStringLiteral("11"));
    EXPECT_EQ(linea("NumeralEnviado", 3), QStringLiteral("0001"));
}

TEST_F(LogConcurso, ElNumeralSeReservaSeDevuelveYSeCuentaPorBanda)
{
    const qint64 n = define(QStringLiteral("SERIE"));
    ASSERT_NE(abre(n), nullptr);
    EXPECT_EQ(linea("NumeralEnviado", 0), QStringLiteral("0001"));
    EXPECT_EQ(numeral(n), 1);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Down);
    EXPECT_EQ(linea("NumeralEnviado", 0), QStringLiteral("0001"));
    EXPECT_EQ(numeral(n), 1);
    cierra();
    EXPECT_EQ(numeral(n), 0);
    EXPECT_FALSE(sesion.concursos.ConcursoAbierto[0]);
    EXPECT_EQ(sesion.concursos.NumeroConcursoAbierto[0], -1);

    // Another connection took the serial meanwhile: nothing is given back.
    ASSERT_NE(abre(n), nullptr);
    EXPECT_EQ(numeral(n), 1);
    concursos().execute(QStringLiteral("UPDATE Concursos SET Numeral = 5 WHERE NumeroOrden = ?"), {n});
    cierra();
    EXPECT_EQ(numeral(n), 5);

    // Five figures are shown whole.
    concursos().execute(QStringLiteral("UPDATE Concursos SET Numeral = 9999 WHERE NumeroOrden = ?"), {n});
    ASSERT_NE(abre(n), nullptr);
    EXPECT_EQ(linea("NumeralEnviado", 0), QStringLiteral("10000"));
    cierra();

    // Not sent: 0, locked, nothing reserved.
    const qint64 sin = define(QStringLiteral("SIN SERIE"), [](Concurso &c) { c[pEnviaNumeral] = QStringLiteral("NO"); });
    ASSERT_NE(abre(sin), nullptr);
    EXPECT_EQ(linea("NumeralEnviado", 0), QStringLiteral("0"));
    EXPECT_TRUE(celda("NumeralEnviado", 0)->bloqueoRaton());
    EXPECT_EQ(numeral(sin), 0);
    cierra();

    // Counted per band from the log: band 14's last QSO sent 37; band 7 has none.
    const qint64 cnfm = define(QStringLiteral("CNFM"));
    qsos(cnfm, 37);
    ASSERT_NE(abre(cnfm), nullptr);
    int b14 = -1, b7 = -1;
    for (int i = 0; i < qso::VentanaRegistro::kBandas; ++i) {
        if (v->option3D1(i)->text() == QLatin1String("14"))
            b14 = i;
        if (v->option3D1(i)->text() == QLatin1String("7"))
            b7 = i;
    }
    ASSERT_GE(b14, 0);
    ASSERT_GE(b7, 0);
    v->option3D1(b14)->setEnabled(true);
    v->option3D1(b7)->setEnabled(true);
    v->option3D1(b14)->click();
    EXPECT_EQ(linea("NumeralEnviado", v->LineaActual), QStringLiteral("0038"));
    v->option3D1(b7)->click();
    EXPECT_EQ(linea("NumeralEnviado", v->LineaActual), QStringLiteral("0001"));
    EXPECT_EQ(linea("Banda", v->LineaActual), QStringLiteral("7"));
    EXPECT_EQ(foco(), QStringLiteral("Indicativo_%1").arg(v->LineaActual));
    EXPECT_EQ(numeral(cnfm), 0);
    // While the rig sets the band, the line stays as it is.
    v->BandaPuestaPorCat = true;
    v->activaBanda(b14);
    EXPECT_EQ(v->BandaSeleccionada, QStringLiteral("14"));
    EXPECT_EQ(linea("Banda", v->LineaActual), QStringLiteral("7"));
    EXPECT_EQ(linea("NumeralEnviado", v->LineaActual), QStringLiteral("0001"));
}

TEST_F(LogConcurso, ColumnasYCabecerasSegunElConcurso)
{
    const auto rotulos = [this] {
        QStringList l;
        for (QLabel *e : v->rejilla()->findChildren<QLabel *>())
            l << e->text();
        return l;
    };
    const qint64 zona = define(QStringLiteral("ZONAS"), [](Concurso &c) { c.o(Opcion::CadaCq) = true; });
    qsos(zona, 3);
    ASSERT_NE(abre(zona), nullptr);
    EXPECT_TRUE(rotulos().contains(QStringLiteral("ZONA")));
    EXPECT_FALSE(rotulos().contains(QStringLiteral("LOCATOR")));
    EXPECT_TRUE(rotulos().contains(QStringLiteral("LETRAS")));
    EXPECT_TRUE(celda("ZonaRecibida", 0)->isVisible());
    EXPECT_FALSE(celda("RsRecibido", 0)->isVisible());
    EXPECT_EQ(linea("ZonaRecibida", 0), QStringLiteral("14"));
    EXPECT_EQ(linea("NumeralEnviado", 2), QStringLiteral("0003"));
    EXPECT_EQ(linea("NumeralRecibido", 2), QStringLiteral("0006"));
    EXPECT_FALSE(celda("NumeroQso", 0)->isVisible());
    EXPECT_FALSE(celda("IndicativoPropio", 0)->isVisible());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("ZONAS"));
    tecla(Qt::Key_Up);
    EXPECT_EQ(v->numQsos()->text(), QStringLiteral(" 3 QSO"));
    cierra();

    const qint64 loc = define(QStringLiteral("RSGB-IOTA"), [](Concurso &c) { c[pRecibeLocator] = QStringLiteral("SI"); });
    ASSERT_NE(abre(loc), nullptr);
    EXPECT_TRUE(rotulos().contains(QStringLiteral("LOCATOR")));
    EXPECT_TRUE(rotulos().contains(QStringLiteral("RST")));
    EXPECT_TRUE(celda("QraLocatorRecibido", 0)->isVisible());
    EXPECT_FALSE(celda("LiteralRecibido", 0)->isVisible());
    cierra();
    const qint64 iota = define(QStringLiteral("RSGB-IOTA"), {}, QStringLiteral("2027"));
    ASSERT_NE(abre(iota), nullptr);
    EXPECT_TRUE(rotulos().contains(QStringLiteral("REFER.")));
    EXPECT_FALSE(celda("QraLocatorRecibido", 0)->isVisible());
    cierra();
    const qint64 vhf = define(QStringLiteral("CQ-VHF"));
    ASSERT_NE(abre(vhf), nullptr);
    EXPECT_TRUE(rotulos().contains(QStringLiteral("GRID")));
}

TEST_F(LogConcurso, FichaConF7EnAltaYSobreUnQso)
{
    const qint64 n = define(QStringLiteral("CQ-VHF"), [](Concurso &c) { c[pRecibeLetras] = QStringLiteral("SI"); });
    qsos(n, 2);
    ASSERT_NE(abre(n), nullptr);
    QTest::keyClicks(celda("Indicativo", 2), QStringLiteral("ea5xyz"));
    celda("LiteralRecibido", 2)->setText(QStringLiteral("JN11"));
    // The new line keeps Libro off until its callsign is taken; the card
    // opens the same way then.
    EXPECT_FALSE(v->boton(FLogConcurso::Libro)->isEnabled());
    v->libroClic();
    EXPECT_TRUE(v->datosQsos()->isVisible());
    EXPECT_FALSE(v->rejilla()->isVisible());
    EXPECT_EQ(v->AreaFoco, QStringLiteral("QSO"));
    EXPECT_EQ(v->libro()->text(), QStringLiteral("F7 Líneas QSO"));
    EXPECT_EQ(v->text1(4)->text(), QStringLiteral("EA5XYZ"));
    EXPECT_EQ(v->text1(18)->text(), QStringLiteral("JN11"));
    EXPECT_EQ(v->text1(19)->text(), QStringLiteral("JN11"));   // the grid square goes to the locator too
    EXPECT_EQ(QApplication::focusWidget(), v->text1(5));
    // A card box left gives its value back to the line, the card's routines
    // working in the window's operation.
    v->text1(12)->setFocus();
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    v->text1(12)->setText(QStringLiteral("57"));
    v->text1(5)->setFocus();
    EXPECT_EQ(linea("RsRecibido", 2), QStringLiteral("57"));
    tecla(Qt::Key_F7);
    EXPECT_FALSE(v->datosQsos()->isVisible());
    EXPECT_EQ(v->libro()->text(), QStringLiteral("F7 Ficha QSO"));
    EXPECT_EQ(v->AreaFoco, QStringLiteral("LINEAQSOS"));

    // Back from the card the new line keeps its cancel; Up abandons it too.
    EXPECT_TRUE(v->boton(FLogConcurso::Cancelar)->isEnabled());
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Up);   // on QSO 1
    EXPECT_EQ(v->PosicionQsoActual, 1);
    tecla(Qt::Key_F7);
    EXPECT_EQ(v->text1(4)->text(), linea("Indicativo", 0));
    EXPECT_EQ(v->text1(0)->text(), linea("NumeroQso", 0));
    EXPECT_EQ(QApplication::focusWidget(), v->libro());
}

TEST_F(LogConcurso, ModosViaYSateliteEnLaLineaNueva)
{
    const qint64 n = define(QStringLiteral("MODOS"), [](Concurso &c) {
        for (int i = 0; i < 18; ++i)
            c[posicionModo(i)] = QStringLiteral("SI");
    });
    ASSERT_NE(abre(n), nullptr);
    // Mode option 4 (SSB) is the contest's starting mode.
    EXPECT_TRUE(v->option3D2(4)->isChecked());
    int cw = -1;
    for (int i = 0; i < qso::VentanaRegistro::kModos; ++i)
        if (v->option3D2(i)->text() == QLatin1String("CW"))
            cw = i;
    ASSERT_GE(cw, 0);
    v->option3D2(cw)->click();
    EXPECT_EQ(linea("RsEnviado", 0), QStringLiteral("599"));
    EXPECT_EQ(linea("RsRecibido", 0), QStringLiteral("599"));
    EXPECT_EQ(linea("Modo", 0), QStringLiteral("CW"));
    v->option3D2(4)->click();
    EXPECT_EQ(linea("RsEnviado", 0), QStringLiteral("59"));

    const QString banda = linea("Banda", 0);
    v->option3D4(1)->click();   // via satellite
    v->sateliteClic(2);
    const qso::Satelite &s = qso::TablaSatelites()[2];
    EXPECT_EQ(v->text1(14)->text(), QStringLiteral("SAT"));
    EXPECT_EQ(v->text1(35)->text(), s.nombre);
    EXPECT_EQ(linea("Banda", 0), s.subida);
    EXPECT_EQ(linea("Modo", 0), s.modo);
    // A satellite typed by hand: cyan while typed, Enter gives it to the
    // record card and the focus to the callsign; a box left is trimmed.
    ui::CampoTexto *nombre = v->controles().satelite[0];
    nombre->setFocus();
    EXPECT_EQ(nombre->palette().color(QPalette::Base), QColor(0, 255, 255));
    nombre->clear();
    QTest::keyClicks(nombre, QStringLiteral("rs44"));
    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(v->text1(35)->text(), QStringLiteral("RS44"));
    EXPECT_EQ(v->text1(36)->text(), v->text1(9)->text());
    EXPECT_EQ(foco(), QStringLiteral("Indicativo_0"));
    EXPECT_EQ(nombre->palette().color(QPalette::Base), QColor(255, 255, 255));
    ui::CampoTexto *bajada = v->controles().satelite[3];
    bajada->setFocus();
    bajada->setText(QStringLiteral(" 145 "));
    v->celdaActual(QStringLiteral("Indicativo"))->setFocus();
    EXPECT_EQ(bajada->text(), QStringLiteral("145"));
    v->option3D4(0)->click();
    EXPECT_EQ(linea("Banda", 0), banda);
    EXPECT_EQ(linea("Modo", 0), QStringLiteral("SSB"));
    EXPECT_TRUE(v->text1(35)->text().isEmpty());

    // With no line open a click only changes the defaults.
    tecla(Qt::Key_Up);
    v->option3D2(cw)->click();
    EXPECT_TRUE(linea("Modo", 0).isEmpty());
    EXPECT_EQ(v->ModoSeleccionado, QStringLiteral("CW"));
    tecla(Qt::Key_Down);
    EXPECT_EQ(linea("Modo", 0), QStringLiteral("CW"));
    EXPECT_EQ(linea("RsEnviado", 0), QStringLiteral("599"));
}

// The band and mode options show the band and mode the QSO gets: the line
// being entered (after the via, the satellite list or Enter in a satellite
// box have written it), else the next new line, whichever way the line is left.
TEST_F(LogConcurso, LasOpcionesMarcanLaBandaYElModoQueLlevaLaLinea)
{
    const qint64 n = define(QStringLiteral("SATELITES"), [](Concurso &) {});
    ASSERT_NE(abre(n), nullptr);
    const auto marcadas = [this] {
        QString banda = QStringLiteral("-"), modo = QStringLiteral("-");
        for (int i = 0; i < qso::VentanaRegistro::kBandas; ++i)
            if (v->option3D1(i)->isChecked())
                banda = v->option3D1(i)->text();
        for (int i = 0; i < qso::VentanaRegistro::kModos; ++i)
            if (v->option3D2(i)->isChecked())
                modo = v->option3D2(i)->text();
        return (banda + QLatin1Char('/') + modo).toStdString();
    };
    const auto deLinea = [this] { return (linea("Banda", 0) + QLatin1Char('/') + linea("Modo", 0)).toStdString(); };
    const std::string defecto = (v->BandaSeleccionada + QLatin1Char('/') + v->ModoSeleccionado).toStdString();
    const qso::Satelite &ao7 = qso::TablaSatelites()[0];
    const std::string satelite = (ao7.subida + QLatin1Char('/') + ao7.modo).toStdString();
    ASSERT_EQ(v->controles().satelite[0]->text(), ao7.nombre);
    EXPECT_EQ(deLinea(), defecto);
    EXPECT_EQ(marcadas(), defecto);

    // Enter in a satellite box: the line (from which the QSO is stored) and its card.
    ui::CampoTexto *nombre = v->controles().satelite[0];
    nombre->setFocus();
    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(deLinea(), satelite);
    EXPECT_EQ(v->text1(9)->text(), ao7.subida);
    EXPECT_EQ(marcadas(), satelite);
    // The line abandoned: the next line's defaults.
    tecla(Qt::Key_Up);
    EXPECT_EQ(marcadas(), defecto);
    tecla(Qt::Key_Down);
    EXPECT_EQ(deLinea(), defecto);
    EXPECT_EQ(marcadas(), defecto);
    // The satellite via: the line and the next lines take the satellite.
    v->option3D4(1)->click();
    EXPECT_EQ(deLinea(), satelite);
    EXPECT_EQ(marcadas(), satelite);
    tecla(Qt::Key_Up);
    EXPECT_EQ(marcadas(), satelite);
    v->sateliteClic(1);   // AO51, at rest: the next line's
    const qso::Satelite &ao51 = qso::TablaSatelites()[1];
    const std::string otro = (ao51.subida + QLatin1Char('/') + ao51.modo).toStdString();
    EXPECT_EQ(marcadas(), otro);
    tecla(Qt::Key_Down);
    EXPECT_EQ(deLinea(), otro);
    EXPECT_EQ(marcadas(), otro);
    v->option3D4(0)->click();
    EXPECT_EQ(deLinea(), defecto);
    EXPECT_EQ(marcadas(), defecto);
}

TEST_F(LogConcurso, BandasSituacionYFechaDeTrabajo)
{
    // Only bands 1 and 8 allowed; the shared band index points elsewhere.
    const qint64 n = define(QStringLiteral("PORTABLE"), [](Concurso &c) {
        for (int i = 0; i < 14; ++i)
            c[pPrimeraBanda + i] = i == 1 || i == 8 ? QStringLiteral("SI") : QStringLiteral("NO");
        c[pSituacionPortable] = QStringLiteral("SI");
        c[pPrefijoPortable] = QStringLiteral("EA5");
    });
    sesion.IndiceBandaActual = 4;
    sesion.UltimaQslLeidaDe = sesion.rutas.RutaLibro;
    ASSERT_NE(abre(n), nullptr);
    EXPECT_TRUE(v->option3D1(8)->isChecked());
    EXPECT_FALSE(v->option3D1(4)->isEnabled());
    EXPECT_EQ(linea("Banda", 0), v->option3D1(8)->text());
    EXPECT_EQ(v->BaseConcurso, QStringLiteral("/EA5"));
    EXPECT_EQ(v->text1(1)->text(), QStringLiteral("/EA5"));
    cierra();

    sesion.IndiceBandaActual = 1;
    ASSERT_NE(abre(n), nullptr);
    EXPECT_TRUE(v->option3D1(1)->isChecked());
    // Another working date, typed in its box while the window's keys rest:
    // the line takes that date, no time, the time box first, no clock.
    tecla(Qt::Key_Up);
    v->fechaActual()->setFocus();
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("CAMBIOFECHA"));
    v->fechaActual()->selectAll();
    QTest::keyClicks(v->fechaActual(), QStringLiteral("28022026"));
    tecla(Qt::Key_F7);   // no command while the date is typed
    EXPECT_FALSE(v->datosQsos()->isVisible());
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), QStringLiteral("FechaQso_0"));
    EXPECT_EQ(v->fechaActual()->text(), QStringLiteral("28-02-2026"));
    EXPECT_FALSE(v->FechaActualEsHoy);
    EXPECT_TRUE(v->ModoOperacionConcurso.isEmpty());
    tecla(Qt::Key_Down);
    EXPECT_EQ(linea("FechaQso", 0), QStringLiteral("28-02-2026"));
    EXPECT_TRUE(linea("HoraQso", 0).isEmpty());
    EXPECT_EQ(foco(), QStringLiteral("HoraQso_0"));
    EXPECT_FALSE(v->controles().timer2->isActive());
}

TEST_F(LogConcurso, UnLogIniciadoConOtroIndicativoSeCierraYDevuelveElNumeral)
{
    const qint64 n = define(QStringLiteral("OTRO PROPIO"));
    qsos(n, 3, QStringLiteral("EA4XX"));
    concursos().execute(QStringLiteral("UPDATE Concursos SET Numeral = 3 WHERE NumeroOrden = ?"), {n});
    EXPECT_EQ(abre(n), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(avisos.avisos.empty());
    const ui::Aviso &a = avisos.avisos.back();
    EXPECT_EQ(a.titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(a.icono, ui::Icono::Error);
    EXPECT_EQ(a.texto, QStringLiteral("El concurso se ha iniciado con el indicativo EA4XX\r\nActualmente está usando "
                                      "otro indicativo (EA4ZZ)\r\nDeberá volver al menú principal de Kz40 y "
                                      "seleccionar el indicativo EA4XX\r\n"));
    EXPECT_EQ(numeral(n), 3);
    EXPECT_FALSE(sesion.concursos.ConcursoAbierto[0]);
    EXPECT_EQ(sesion.concursos.NumeroConcursoAbierto[0], -1);
}

TEST_F(LogConcurso, UnaDefinicionQueYaNoEstaSeDiceYNoAbre)
{
    const qint64 n = define(QStringLiteral("BORRADO"));
    concursos().execute(QStringLiteral("DELETE FROM Concursos WHERE NumeroOrden = ?"), {n});
    ui::borraAvisos();
    EXPECT_EQ(abre(n), nullptr);
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_TRUE(ui::avisosMostrados().back().texto.startsWith(
        QStringLiteral("No se puede abrir el registro del concurso \"BORRADO\".")));
    EXPECT_FALSE(sesion.concursos.ConcursoAbierto[0]);
    EXPECT_EQ(sesion.concursos.NumeroConcursoAbierto[0], -1);
}

TEST_F(LogConcurso, UnApostrofeEnElNombreYElOrigenDeCadaVentana)
{
    const qint64 a = define(QStringLiteral("O'HIGGINS DX"), [](Concurso &c) { c[pLocatorConcurso] = QStringLiteral("IN80DK"); });
    qsos(a, 2);
    const qint64 b = define(QStringLiteral("ALPES"), [](Concurso &c) { c[pLocatorConcurso] = QStringLiteral("JN45AA"); });
    qsos(b, 1);
    FLogConcurso *va = abre(a);
    ASSERT_NE(va, nullptr);
    EXPECT_EQ(va->TotalQsosConcurso, 2);
    EXPECT_EQ(va->celda(QStringLiteral("Indicativo"), 1)->text(), QStringLiteral("EA2Q2"));
    FLogConcurso *vb = abre(b);
    ASSERT_NE(vb, nullptr);
    EXPECT_EQ(vb->ajustes().ranura, 1);
    EXPECT_EQ(vb->objectName(), QStringLiteral("FLogConcurso1"));
    float lonA = 0, latA = 0, lonB = 0, latB = 0;
    ASSERT_TRUE(callsigns::LocatorACoordenadas(QStringLiteral("IN80DK"), lonA, latA));
    ASSERT_TRUE(callsigns::LocatorACoordenadas(QStringLiteral("JN45AA"), lonB, latB));
    EXPECT_EQ(va->longitudOrigen(), lonA);
    EXPECT_EQ(vb->longitudOrigen(), lonB);
    EXPECT_EQ(sesion.LongitudOrigen, lonB);
    // Working in the first window measures from its own contest's locator again.
    v = va;
    QApplication::setActiveWindow(va);
    va->celdaActual(QStringLiteral("Indicativo"))->setFocus();
    tecla(Qt::Key_Up);
    EXPECT_EQ(sesion.LongitudOrigen, lonA);
    EXPECT_EQ(sesion.LatitudOrigen, latA);

    // A contest locator that does not convert is told and leaves the own position.
    sesion.estacion.LongitudPropia = 1234;
    const qint64 mal = define(QStringLiteral("MAL LOCATOR"), [](Concurso &c) { c[pLocatorConcurso] = QStringLiteral("ZZ99"); });
    avisos.borra();
    FLogConcurso *vm = abre(mal);
    ASSERT_NE(vm, nullptr);
    ASSERT_FALSE(avisos.avisos.empty());
    EXPECT_EQ(avisos.avisos.front().texto, QStringLiteral("ERROR en QRA LOCATOR de la Estación Base"));
    EXPECT_EQ(avisos.avisos.front().titulo, QStringLiteral("VERIFICAR QRA LOCATOR"));
    EXPECT_EQ(vm->longitudOrigen(), 1234.0f);
}

} // namespace
