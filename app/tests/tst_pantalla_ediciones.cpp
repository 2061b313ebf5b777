// A new edition made in the contest editor (F8, its edition and dates, F12)
// carries what the yearly roll-over's copy carries: besides the lists, the
// contest's Cabrillo header (ResumenCabrillo) and its CW settings
// (ConfiguracionCw). The new edition's Cabrillo dialog opens with the
// header the contest had, not as a first use.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "contestout/Cabrillo.h"
#include "contestout/PanelesSalida.h"

#include "platform/ui/CampoTexto.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using pantalla::teclaAlFoco;

class NuevaEdicion : public pantalla::VentanasEnPantalla {
protected:
    // One QSO stored on the new line of `log` (the outputs list a log with QSOs).
    static void unQso(contestlog::FLogConcurso &log)
    {
        aLineaNueva(log, [] { teclaAlFoco(Qt::Key_Down); });
        log.celdaActual(QStringLiteral("Indicativo"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DL1ABC"));
        teclaAlFoco(Qt::Key_Return);
        log.celdaActual(QStringLiteral("NumeralRecibido"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        log.celdaActual(QStringLiteral("LiteralRecibido"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("M"));
        teclaAlFoco(Qt::Key_F12);
        teclaAlFoco(Qt::Key_Escape);   // off the new line
    }
    // The Cabrillo dialog of `log`, shown and framed for `dentro`; it is
    // cancelled when `dentro` leaves it open. False when none showed.
    static bool conDialogo(contestlog::FLogConcurso &log, const std::function<void(contestout::Cabrillo &)> &dentro)
    {
        contestout::PanelesSalida *p = contestout::panelesSalida(log);
        if (!p || !p->listar->isEnabled())
            return false;
        const auto abre = [p] {
            p->formato[contestout::PanelesSalida::Cabrillo]->setChecked(true);
            p->listar->click();
            p->aceptarListas->click();
        };
        return compuesto::conModal<contestout::Cabrillo>(&log, abre, [&](contestout::Cabrillo *d) {
            pruebas::esperaVentanaQuieta(d);
            dentro(*d);
            if (d->isVisible())
                d->botonCancelar()->click();
        });
    }
    static void cierra(contestlog::FLogConcurso *log)
    {
        log->boton(contestlog::FLogConcurso::Volver)->click();
        QApplication::processEvents();
    }
    // The settings row of contest `numero` in `tabla`, its number left out.
    QString filaDe(const QString &tabla, qint64 numero)
    {
        db::Database b = db::Database::open(sesion.rutas.RutaConcursos, db::OpenMode::ReadOnly);
        const auto filas = b.rows(QStringLiteral("SELECT * FROM %1 WHERE NumeroOrden = ?").arg(tabla), {numero});
        if (filas.empty())
            return QStringLiteral("(ninguna)");
        QStringList v;
        for (qsizetype i = 1; i < filas.front().size(); ++i)
            v << filas.front()[i].toString();
        return QString::number(filas.size()) + QStringLiteral(" fila: ") + v.join(QLatin1Char('|'));
    }
};

TEST_F(NuevaEdicion, LlevaLaCabeceraCabrilloYLaConfiguracionCwDelConcurso)
{
    arranca();
    auto *editor = editorConConcurso<contestdefs::FConcursos>(
        QStringLiteral("EDICIONES"), {{contestdefs::pRecibeNumeral, "SI"}, {contestdefs::pRecibeLetras, "SI"}});
    ASSERT_NE(editor, nullptr);
    teclaAlFoco(Qt::Key_F12);
    const qint64 origen = editor->caja(contestdefs::pNumeroOrden)->text().toLongLong();
    ASSERT_GT(origen, 0);

    // The contest's Cabrillo header, chosen in its dialog; its CW settings.
    auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
    ASSERT_NE(log, nullptr);
    unQso(*log);
    ASSERT_TRUE(conDialogo(*log, [&](contestout::Cabrillo &d) {
        ASSERT_TRUE(d.panelOpciones()->isVisible());   // its first use
        d.botonAceptarOpcion()->click();
        d.catConcurso()->setCurrentIndex(d.catConcurso()->findText(QStringLiteral("OTRO")));
        d.eligeTipo(d.catConcurso()->currentIndex());
        d.otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
        d.botonAceptar()->click();
        EXPECT_FALSE(d.isVisible());
    }));
    cierra(log);
    db::Database::open(sesion.rutas.RutaConcursos)
        .execute(QStringLiteral("UPDATE ConfiguracionCw SET Ppm = 31, Mem1 = 'CQ TEST EA4ZZZ' WHERE NumeroOrden = ?"),
                 {origen});
    const QString cabrillo = filaDe(QStringLiteral("ResumenCabrillo"), origen);
    const QString cw = filaDe(QStringLiteral("ConfiguracionCw"), origen);
    ASSERT_TRUE(cabrillo.startsWith(QLatin1String("1 fila"))) << cabrillo.toStdString();
    ASSERT_TRUE(cw.contains(QLatin1String("CQ TEST EA4ZZZ"))) << cw.toStdString();

    // F8 on the contest shown: its new edition.
    editor->activateWindow();
    pruebas::esperaVentanaQuieta(editor);
    editor->caja(contestdefs::pEdicion)->setFocus();
    teclaAlFoco(Qt::Key_F8);
    const qint64 nueva = editor->caja(contestdefs::pNumeroOrden)->text().toLongLong();
    ASSERT_GT(nueva, origen);
    const std::pair<int, const char *> cajas[] = {{contestdefs::pEdicion, "2027"}, {contestdefs::pDesdeDia, "151226"},
                                                  {contestdefs::pDesdeHora, "0000"}, {contestdefs::pHastaDia, "181226"},
                                                  {contestdefs::pHastaHora, "2359"}};
    for (const auto &[i, t] : cajas) {
        editor->caja(i)->setFocus();
        editor->caja(i)->selectAll();
        QTest::keyClicks(editor->caja(i), QLatin1String(t));
    }
    ui::borraAvisos();
    teclaAlFoco(Qt::Key_F12);
    QStringList vistos;
    for (const ui::Aviso &a : ui::avisosMostrados())
        vistos << a.titulo + QStringLiteral(": ") + a.texto;
    EXPECT_EQ(vistos.join(QLatin1Char('\n')).toStdString(), "ALTA: Alta de Concurso efectuada");
    EXPECT_EQ(editor->caja(contestdefs::pEdicion)->text().toStdString(), "2027");

    // What the roll-over's copy carries, the new edition carries.
    EXPECT_EQ(filaDe(QStringLiteral("ResumenCabrillo"), nueva).toStdString(), cabrillo.toStdString());
    EXPECT_EQ(filaDe(QStringLiteral("ConfiguracionCw"), nueva).toStdString(), cw.toStdString());
    EXPECT_EQ(filaDe(QStringLiteral("ResumenCabrillo"), origen).toStdString(), cabrillo.toStdString());

    // Its Cabrillo dialog opens with the contest's header (its dates hold the session's clock).
    log = ampliaConcurso<contestlog::FLogConcurso>(editor);
    ASSERT_NE(log, nullptr);
    unQso(*log);
    EXPECT_TRUE(conDialogo(*log, [&](contestout::Cabrillo &d) {
        EXPECT_FALSE(d.panelOpciones()->isVisible()) << "se abre como la primera vez";
        EXPECT_EQ(d.catConcurso()->currentText().toStdString(), "OTRO");
        EXPECT_EQ(d.otroCategoria()->text().toStdString(), "SINGLE-OP");
        const QStringList faltas = pantalla::revisa(&d, QStringLiteral("Cabrillo-nueva-edicion"));
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    }));
    cierra(log);
}

} // namespace
