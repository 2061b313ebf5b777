// The contest window's modem panel: shown by its button, the word pick on
// the current line, and the memory buttons sending the contest's memories.

#include "FixturaLogConcurso.h"

#include "digital/BotonesDigitales.h"
#include "digital/ConexionDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/TransmisionDigital.h"
#include "keying/ConfigCw.h"
#include "keying/LlamadaCq.h"
#include "keying/PanelManipuladorCw.h"
#include "platform/modem/AudioBucle.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVView.h"
#include "platform/serial/PuertoFalso.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "callsigns/ConversionTextos.h"
#include "rig/PanelCat.h"
#include "rig/PanelRig.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>

namespace {

using namespace pruebaslog;

class LogConcursoDigital : public FixturaLogConcurso {
protected:
    LogConcursoDigital()
    {
        estado.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
        estado.fabricaPuerto = [this](int) {
            auto p = std::make_unique<serie::PuertoFalso>();
            puertos.push_back(p.get());
            return p;
        };
        digital = &estado;
        // One repeat kind for the voice call and the digital memories, as
        // the program shares it.
        tipoRepeticionCq = &estado.TipoRepeticionCq.tipo;
    }
    // The windows go before the program-wide state they were given.
    ~LogConcursoDigital() override { cierraTodas(); }
    static void pulsaPalabra(QTextEdit *caja, const QString &palabra)
    {
        QTextCursor cur = caja->textCursor();
        cur.setPosition(int(caja->toPlainText().indexOf(palabra)) + 1);
        caja->setTextCursor(cur);
        QMouseEvent soltar(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(caja->viewport(), &soltar);
    }

    digital::EstadoDigital estado;
    std::vector<serie::PuertoFalso *> puertos;
    // What keying the digital push-to-talk does to its port as it opens.
    QList<QString> lineasPtt() const
    {
        return estado.RtsDigital ? QList<QString>{"DTR=0", "RTS=1"} : QList<QString>{"RTS=0", "DTR=1"};
    }
};

TEST_F(LogConcursoDigital, PanelYPalabrasEnLaLinea)
{
    const qint64 n = define(QStringLiteral("DIGITAL"));
    qsos(n, 3);
    contestlog::FLogConcurso *w = abre(n);
    ASSERT_TRUE(w);
    digital::ControlesDigitales *d = w->digital();
    ASSERT_NE(d, nullptr);
    // With no modem its key is off; the connection turns it on and shows the panel.
    EXPECT_FALSE(w->modosDigitales()->isEnabled());
    digital::PulsaBotonDigital(*w, digital::ControlesDigitales::kConectar);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    EXPECT_TRUE(w->modosDigitales()->isEnabled());
    EXPECT_EQ(w->PanelActivo, 5);
    EXPECT_TRUE(d->PanelDigital->isVisible());
    EXPECT_FALSE(w->panelManipuladorCw()->isVisible());
    EXPECT_EQ(d->botonCat(28)->text(), "&1 CQ CQ");   // the contest's memory titles
    EXPECT_EQ(d->botonCat(45), nullptr);            // no bank nor reply buttons here

    ASSERT_EQ(w->ModoOperacionConcurso, "ALTA");
    digital::RecibeCaracterDigital(*w, 0, QStringLiteral("EA1ABC 599 023 madrid IN80DO"));
    struct Caso {
        const char *palabra, *columna, *valor, *otra, *otroValor;
    };
    const Caso casos[] = {
        {"599", "NumeralRecibido", "599", "LiteralRecibido", "-"},
        {"madrid", "LiteralRecibido", "MADRID", "NumeralRecibido", "599"},
        {"023", "NumeralRecibido", "023", "LiteralRecibido", "MADRID"},
        {"IN80DO", "Indicativo", "IN80DO", "NumeralRecibido", "023"},   // by its form: a callsign
        {"EA1ABC", "Indicativo", "EA1ABC", "LiteralRecibido", "MADRID"},
    };
    for (const Caso &c : casos) {
        pulsaPalabra(d->RxDigital, QString::fromLatin1(c.palabra));
        EXPECT_EQ(w->celdaActual(QLatin1String(c.columna))->text(), QLatin1String(c.valor)) << c.palabra;
        EXPECT_EQ(w->celdaActual(QLatin1String(c.otra))->text(), QLatin1String(c.otroValor)) << c.palabra;
    }
    // A letters-only word on a line with no serial: "0" goes there.
    w->celdaActual(QStringLiteral("NumeralRecibido"))->clear();
    pulsaPalabra(d->RxDigital, QStringLiteral("madrid"));
    EXPECT_EQ(w->celdaActual(QStringLiteral("NumeralRecibido"))->text(), "0");

    // Browsing the last QSO: the pick first opens the new line below it.
    int arriba = Qt::Key_Up;
    w->KeyLineaQsosConcurso(arriba);
    ASSERT_NE(w->ModoOperacionConcurso, "ALTA");
    ASSERT_EQ(w->PosicionQsoActual, 3);
    const int linea = w->LineaActual;
    pulsaPalabra(d->RxDigital, QStringLiteral("EA1ABC"));
    EXPECT_EQ(w->ModoOperacionConcurso, "ALTA");
    EXPECT_EQ(w->LineaActual, linea + 1);
    EXPECT_EQ(w->celdaActual(QStringLiteral("Indicativo"))->text(), "EA1ABC");
}

// Buttons 28 and 34 send memories 0 and 6 (the generated reply), keyed once.
TEST_F(LogConcursoDigital, BotonesDeMemoriaDelConcurso)
{
    const qint64 n = define(QStringLiteral("DIGITAL"));
    contestlog::FLogConcurso *w = abre(n);
    ASSERT_TRUE(w);
    digital::ControlesDigitales *d = w->digital();
    ASSERT_NE(d, nullptr);
    // Connecting from the CW panel: the modem panel comes into view; on a
    // tall screen the window grows and rescales from its new height.
    w->botonManipuladorCw()->click();
    ASSERT_FALSE(d->PanelDigital->isVisible());
    estado.altoPantalla = [] { return 4000; };
    auto *escalado = w->findChild<ui::EscaladoVentana *>();
    ASSERT_NE(escalado, nullptr);
    const int alto = w->height();
    digital::PulsaBotonDigital(*w, digital::ControlesDigitales::kConectar);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    EXPECT_EQ(w->PanelActivo, 5);
    EXPECT_TRUE(d->PanelDigital->isVisible());
    EXPECT_GT(estado.AmpliacionPanelDigital, 0);
    EXPECT_EQ(w->height(), alto + estado.AmpliacionPanelDigital);
    EXPECT_EQ(escalado->diseno(), w->size());
    // The digital page's controls are on the rig panel, without 41 .. 45, 50, 51.
    ASSERT_NE(w->panelRig(), nullptr);
    EXPECT_TRUE(w->panelRig()->frameMenu(4)->isAncestorOf(d->botonCat(digital::ControlesDigitales::kConectar)));
    EXPECT_TRUE(w->panelRig()->frameMenu(4)->isAncestorOf(d->CBmode));
    EXPECT_TRUE(d->PanelDigital->isAncestorOf(d->botonCat(34)));
    for (int i : {41, 45, 50, 51})
        EXPECT_EQ(d->botonCat(i), nullptr) << i;
    EXPECT_EQ(d->botonCat(49)->text(), "Fijar ==> Ventana Modos Digitales");
    estado.PuertoDigital = 3;
    w->celdaActual(QStringLiteral("Indicativo"))->setText(QStringLiteral("EA1ABC"));
    w->celdaActual(QStringLiteral("RsEnviado"))->setText(QStringLiteral("599"));
    digital::PulsaBotonDigital(*w, 28);
    EXPECT_EQ(estado.TextoMacro, "CQ TEST EA4ZZ EA4ZZ k");
    // While it goes out the other panels' keys and the rig pages 1 to 3 are off.
    EXPECT_FALSE(w->botonManipuladorCw()->isEnabled());
    EXPECT_FALSE(w->botonLlamadasFonia()->isEnabled());
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(w->panelRig()->frameMenu(i)->isEnabled()) << i;
    EXPECT_TRUE(w->panelRig()->frameMenu(4)->isEnabled());
    ASSERT_EQ(puertos.size(), 1u);
    digital::PulsaBotonDigital(*w, 34);
    // The contest sends a serial: three of them, cut like the report.
    EXPECT_EQ(estado.TextoMacro, "EA1ABC de EA4ZZ 5NN 5NN 5NN TT1 TT1 TT1 PSE K");
    // Keyed once, on opening: the chosen line up, the other down.
    EXPECT_EQ(puertos[0]->lineas, lineasPtt());
    // Any key while it goes out only stops it.
    QTest::keyClick(w->celdaActual(QStringLiteral("Indicativo")), Qt::Key_A);
    EXPECT_FALSE(estado.TransmitiendoDigital);
    EXPECT_EQ(w->celdaActual(QStringLiteral("Indicativo"))->text(), "EA1ABC");
    EXPECT_TRUE(w->botonLlamadasFonia()->isEnabled());
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(w->panelRig()->frameMenu(i)->isEnabled()) << i;

    // Button 38 while a connection is open: refused.
    ui::borraAvisos();
    digital::PulsaBotonDigital(*w, digital::ControlesDigitales::kConfigurar);
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_EQ(ui::avisosMostrados().back().texto,
              "Hay una conexión digital abierta por otro módulo y no se puede configurar desde aquí");
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QCoreApplication::applicationName());

    // Disconnected, the modem panel gives its place back.
    digital::PulsaBotonDigital(*w, digital::ControlesDigitales::kConectar);
    EXPECT_FALSE(estado.ModemDigitalActivo);
    EXPECT_FALSE(d->PanelDigital->isVisible());
    EXPECT_EQ(w->height(), alto);
    EXPECT_EQ(escalado->diseno(), w->size());
    w->close();
    EXPECT_FALSE(estado.ModemDigitalActivo);
}

// The voice call's repeat tick acts on the shared kind: 2 sends the calling
// memory again through the modem, keyed once; 0 sends nothing; a memory
// that writes out to nothing keys nothing and ends the repeat.
TEST_F(LogConcursoDigital, RepeticionDeLaLlamadaPorElModem)
{
    const qint64 n = define(QStringLiteral("DIGITAL"));
    contestlog::FLogConcurso *w = abre(n);
    ASSERT_TRUE(w);
    digital::PulsaBotonDigital(*w, digital::ControlesDigitales::kConectar);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    estado.PuertoDigital = 3;

    estado.TipoRepeticionCq.tipo = 0;
    w->llamadaCq().repite();
    EXPECT_TRUE(puertos.empty());
    EXPECT_FALSE(estado.TransmitiendoDigital);

    estado.TipoRepeticionCq.tipo = 2;
    w->llamadaCq().repite();
    EXPECT_EQ(estado.TextoMacro, "CQ TEST EA4ZZ EA4ZZ k");
    ASSERT_EQ(puertos.size(), 1u);
    EXPECT_EQ(puertos[0]->lineas, lineasPtt());
    EXPECT_FALSE(w->llamadaCq().enCurso());   // no voice call started

    digital::PulsaBotonDigital(*w, digital::ControlesDigitales::kRx);
    estado.MacrosDigital[0] = QStringLiteral("$SUNOMBRE");
    estado.TipoRepeticionCq.tipo = 2;
    const auto lineas = puertos[0]->lineas.size();
    w->llamadaCq().repite();
    EXPECT_EQ(puertos.size(), 1u);
    EXPECT_EQ(puertos[0]->lineas.size(), lineas);
    EXPECT_EQ(estado.TipoRepeticionCq.tipo, 0);
    w->close();
}

// The modem panel's five lists: the operator's pick goes to the modem (the
// speed read as a decimal number) and the focus back to the entry line.
TEST_F(LogConcursoDigital, SelectoresDelModemYFocoALaLinea)
{
    const qint64 n = define(QStringLiteral("DIGITAL"));
    contestlog::FLogConcurso *w = abre(n);
    ASSERT_TRUE(w);
    digital::ControlesDigitales *d = w->digital();
    ASSERT_NE(d, nullptr);
    digital::PulsaBotonDigital(*w, digital::ControlesDigitales::kConectar);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    ASSERT_EQ(w->ModoOperacionConcurso, "ALTA");
    const auto elige = [](QComboBox *l, const QString &texto) {
        l->setFocus();
        if (l->isEditable())
            l->setEditText(texto);
        else
            l->setCurrentIndex(l->findText(texto));
        emit l->activated(l->currentIndex());
    };
    elige(d->CBSpeed, d->CBSpeed->itemText(4));
    EXPECT_DOUBLE_EQ(d->MMVARI->dblSpeed(0), callsigns::ConvierteTextoADoble(d->CBSpeed->itemText(4)));
    EXPECT_EQ(QApplication::focusWidget(), w->celdaActual(QStringLiteral("Indicativo")));
    elige(d->CBmode, d->CBmode->itemText(1));
    EXPECT_EQ(d->MMVARI->strMode(0), d->CBmode->itemText(1));
    EXPECT_EQ(QApplication::focusWidget(), w->celdaActual(QStringLiteral("Indicativo")));
    elige(d->CBRX, QStringLiteral("1500"));
    EXPECT_EQ(d->MMVARI->wRxCarrier(0), 1500);
    elige(d->CBTX, QStringLiteral("1700"));
    EXPECT_EQ(d->MMVARI->wTxCarrier(), 1700);
    elige(d->AnchoBanda, d->AnchoBanda->itemText(0));
    EXPECT_EQ(d->XMMVView->wWidthFreq(), d->AnchoBanda->itemText(0).toInt());
    EXPECT_EQ(QApplication::focusWidget(), w->celdaActual(QStringLiteral("Indicativo")));
}

// A contest whose keyer row has gone (another program reconfigured it) takes
// only the presets on its next load: the memories, the push-to-talk and the
// repeat that the program-wide digital state holds from the window that
// loaded last stay as they were, and so do the memory buttons' captions.
TEST_F(LogConcursoDigital, SinFilaDelConcursoSoloValenLosValoresIniciales)
{
    const qint64 n = define(QStringLiteral("DIGITAL"));
    abreConfigCw = [](const keying::AperturaConfigCw &) {};   // the dialog closed by Cancelar
    contestlog::FLogConcurso *w = abre(n);
    ASSERT_TRUE(w);
    digital::ControlesDigitales *d = w->digital();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(estado.MacrosDigital[0], "CQ TEST $MiQra $MiQra k");
    {
        db::Database b = concursos();
        b.execute(QStringLiteral("DELETE FROM ConfiguracionCw WHERE NumeroOrden = ?"), {n});
    }
    // What the log book's digital loader left, say.
    for (size_t i = 0; i < estado.MacrosDigital.size(); ++i)
        estado.MacrosDigital[i] = QStringLiteral("LIBRO %1").arg(i);
    estado.PuertoDigital = 7;
    estado.RtsDigital = false;
    estado.RepetirDigital = true;
    estado.TipoRepeticionCq.segundos = 9;
    estado.NumeroAbreviado = true;
    w->panelManipuladorCw()->configurar()->click();
    for (size_t i = 0; i < estado.MacrosDigital.size(); ++i)
        EXPECT_EQ(estado.MacrosDigital[i], QStringLiteral("LIBRO %1").arg(i)) << i;
    EXPECT_EQ(estado.PuertoDigital, 7);
    EXPECT_FALSE(estado.RtsDigital);
    EXPECT_TRUE(estado.RepetirDigital);
    EXPECT_EQ(estado.TipoRepeticionCq.segundos, 9);
    EXPECT_FALSE(estado.NumeroAbreviado);   // a preset
    EXPECT_EQ(w->panelManipuladorCw()->ppm()->text(), "24");
    EXPECT_EQ(d->botonCat(28)->text(), "&1 CQ CQ");
}

} // namespace
