#include "keying/ConfigCw.h"
#include "keying/ConfiguracionCw.h"

#include "platform/db/Recordset.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace keying;

namespace {

class DialogoCw : public ::testing::Test {
protected:
    DialogoCw()
    {
        ruta = dir.filePath(QStringLiteral("Concursos.mdb"));
        db::Database b = db::Database::create(ruta);
        CrearTablaMemoriasCw(b);
        ui::borraAvisos();
        ui::borraPitidos();
    }

    std::unique_ptr<ConfigCw> abre(bool digital, const QString &ppm = QStringLiteral("24"))
    {
        QStringList puertos{QString()};
        for (int n = 1; n <= 16; ++n)
            puertos << QStringLiteral("COM%1 %2").arg(n).arg(n <= 4 ? QStringLiteral("Libre") : QStringLiteral("No Hay"));
        auto d = std::make_unique<ConfigCw>(AperturaConfigCw{ruta, 3, QStringLiteral("Prueba"), digital, ppm, puertos});
        d->show();
        return d;
    }
    QVariant valor(const char *campo)
    {
        db::Database b = db::Database::open(ruta);
        return b.scalar(QStringLiteral("SELECT %1 FROM ConfiguracionCw WHERE NumeroOrden = 3").arg(QLatin1String(campo)));
    }
    QString ultimoAviso() const
    {
        const auto &a = ui::avisosMostrados();
        return a.empty() ? QString() : a.back().titulo + QLatin1Char('|') + a.back().texto;
    }
    void filaPorDefecto()
    {
        db::Database b = db::Database::open(ruta);
        InsertaDatosMemoriasCw(b, 3);
    }

    QTemporaryDir dir;
    QString ruta;
};

} // namespace

// No row: DTR keying, the opener's speed, no port and no number option;
// the port is required in CW mode and the row is created on saving.
TEST_F(DialogoCw, SinFilaCreaLaFila)
{
    auto d = abre(false, QStringLiteral("31"));
    EXPECT_TRUE(d->dtrCw()->isChecked());
    EXPECT_EQ(d->ppm()->text(), QStringLiteral("31"));
    EXPECT_FALSE(d->fw()->isChecked());
    EXPECT_EQ(d->puerto()->currentIndex(), -1);
    EXPECT_EQ(d->puerto()->count(), 17);
    EXPECT_FALSE(d->numNormal()->isChecked());
    EXPECT_FALSE(d->numAbreviada()->isChecked());
    EXPECT_FALSE(d->dtrPtt()->isVisible());
    EXPECT_FALSE(d->aceptarMorse());
    EXPECT_EQ(ultimoAviso(), QStringLiteral("ERROR EN CONFIGURACION|Debe seleccionar un puerto COM"));
    d->puerto()->setCurrentIndex(3);
    EXPECT_TRUE(d->aceptarMorse());
    EXPECT_EQ(valor("Puerto").toInt(), 3);
    EXPECT_EQ(valor("Ppm").toInt(), 31);
    EXPECT_FALSE(valor("NumAbreviada").toBool());
    EXPECT_TRUE(valor("DtrCw").toBool());
}

TEST_F(DialogoCw, FilaConLaVelocidadDeLaVentana)
{
    filaPorDefecto();
    auto d = abre(false, QStringLiteral("30"));
    EXPECT_EQ(d->puerto()->currentIndex(), 0);
    EXPECT_EQ(d->ppm()->text(), QStringLiteral("30"));
    EXPECT_TRUE(d->numAbreviada()->isChecked());
    EXPECT_EQ(d->nombre(0)->text(), QStringLiteral("CQ CQ"));
    EXPECT_EQ(d->info(7)->text(), QStringLiteral("Pide la matrícula,estado, etc. "));
    EXPECT_EQ(d->nombre(0)->maxLength(), 10);
    EXPECT_EQ(d->mem(0)->maxLength(), 80);
    EXPECT_EQ(d->info(1)->maxLength(), 40);
    d->puerto()->setCurrentIndex(2);
    d->rtsCw()->setChecked(true);
    EXPECT_TRUE(d->dtrPtt()->isChecked());
    d->repetir()->setChecked(true);
    d->segundos()->setText(QStringLiteral("75"));
    EXPECT_TRUE(d->aceptarMorse());
    EXPECT_EQ(d->segundos()->text(), QStringLiteral("60"));
    EXPECT_EQ(valor("Segundos").toInt(), 60);
    EXPECT_EQ(valor("Ppm").toInt(), 30);
    EXPECT_TRUE(valor("RtsCw").toBool());
    EXPECT_FALSE(valor("DtrCw").toBool());
    EXPECT_TRUE(valor("Repetir").toBool());
    // The voice-call fields belong to the other dialog.
    EXPECT_EQ(valor("RtsCq").toBool(), true);
}

TEST_F(DialogoCw, ModoDigital)
{
    filaPorDefecto();
    {
        db::Database b = db::Database::open(ruta);
        b.execute(QStringLiteral("UPDATE ConfiguracionCw SET Mem7 = 'QRZ?'"));
    }
    auto d = abre(true);
    EXPECT_EQ(d->label4(0)->text(), QStringLiteral("ALT + 1"));
    EXPECT_EQ(d->label4(5)->text(), QStringLiteral("ALT + 6"));
    for (int i = 6; i <= 8; ++i) {
        EXPECT_FALSE(d->nombre(i)->isVisible());
        EXPECT_FALSE(d->mem(i)->isVisible());
    }
    EXPECT_FALSE(d->dtrCw()->isVisible());
    EXPECT_TRUE(d->dtrPtt()->isVisible());
    EXPECT_TRUE(d->panelDig()->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Configuración CW"));
    d->puerto()->setCurrentIndex(0);
    d->dtrPtt()->setChecked(true);
    EXPECT_TRUE(d->aceptarMorse());
    EXPECT_EQ(valor("Puerto").toInt(), 0);
    EXPECT_FALSE(valor("DtrCw").toBool());
    EXPECT_TRUE(valor("RtsCw").toBool());
    EXPECT_EQ(valor("Mem7").toString(), QStringLiteral("QRZ?"));
}

TEST_F(DialogoCw, RepetirSinMemoriaCero)
{
    filaPorDefecto();
    auto d = abre(false);
    d->nombre(0)->clear();
    d->repetir()->click();
    EXPECT_FALSE(d->repetir()->isChecked());
    d->nombre(0)->setText(QStringLiteral("CQ"));
    d->mem(0)->clear();
    d->repetir()->click();
    EXPECT_FALSE(d->repetir()->isChecked());
    d->mem(0)->setText(QStringLiteral("CQ"));
    d->repetir()->click();
    EXPECT_TRUE(d->repetir()->isChecked());
    EXPECT_TRUE(d->segundos()->isEnabled());
}

TEST_F(DialogoCw, TeclasDeLasCajas)
{
    filaPorDefecto();
    auto d = abre(false);
    QApplication::setActiveWindow(d.get());
    d->info(4)->setFocus();
    QTest::keyClick(d->info(4), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->nombre(4));
    QTest::keyClick(d->nombre(4), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->mem(4));
    QTest::keyClick(d->mem(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->nombre(0));
    d->ppm()->setText(QString());
    QTest::keyClicks(d->ppm(), QStringLiteral("3a5"));
    EXPECT_EQ(d->ppm()->text(), QStringLiteral("35"));
    EXPECT_EQ(ui::pitidos(), 1);
    // Text keeps its case; leaving a box trims it.
    d->nombre(2)->setFocus();
    d->nombre(2)->setText(QStringLiteral("  ab  "));
    d->mem(2)->setFocus();
    EXPECT_EQ(d->nombre(2)->text(), QStringLiteral("ab"));
}

// Every wrapped note shows whole in both modes: the dialog is as tall as
// the notes need at its width.
TEST_F(DialogoCw, LasNotasSeVenEnterasEnLosDosModos)
{
    filaPorDefecto();
    for (bool digital : {false, true}) {
        SCOPED_TRACE(digital);
        auto d = abre(digital);
        QCoreApplication::processEvents();
        int notas = 0;
        for (QLabel *l : d->findChildren<QLabel *>())
            if (l->wordWrap() && l->isVisible()) {
                ++notas;
                EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().left(40).toStdString();
            }
        EXPECT_GE(notas, 2);
    }
}

TEST(VerificacionCw, OrdenYTextos)
{
    const auto base = [] {
        DatosConfigCw d;
        d.puerto = 1;
        d.nombres[0] = QStringLiteral("CQ");
        d.memorias[0] = QStringLiteral("CQ TEST");
        return d;
    };
    const auto texto = [](DatosConfigCw d, bool digital = false) {
        const auto r = VerificaConfiguracionCw(d, digital);
        return r ? r->texto : QString();
    };
    const QString rango = QStringLiteral("La velocidad debe estar entre 10 y 60 PPM");
    for (const char *p : {"9", "61", ""}) {
        DatosConfigCw d = base();
        d.ppm = QLatin1String(p);
        EXPECT_EQ(texto(d), rango) << p;
    }
    for (const char *p : {"10", "60"}) {
        DatosConfigCw d = base();
        d.ppm = QLatin1String(p);
        EXPECT_EQ(texto(d), QString()) << p;
    }
    DatosConfigCw d = base();
    d.ppm = QStringLiteral("045");
    EXPECT_FALSE(VerificaConfiguracionCw(d, false));
    EXPECT_EQ(d.ppm, QStringLiteral("45"));

    d = base();
    d.repetir = true;
    for (const char *s : {"0", ""}) {
        d.segundos = QLatin1String(s);
        EXPECT_EQ(texto(d), QStringLiteral("Falta el número de segundos para repetición")) << s;
    }
    d.repetir = false;
    d.segundos = QStringLiteral("x");
    EXPECT_EQ(texto(d), QString());   // not examined with the repeat off

    d = base();
    d.puerto = 0;
    EXPECT_EQ(texto(d), QStringLiteral("Debe seleccionar un puerto COM"));
    EXPECT_EQ(texto(d, true), QString());

    // Memory 2 without a text is told before memory 5 without a name.
    d = base();
    d.nombres[2] = QStringLiteral("X");
    d.memorias[5] = QStringLiteral("Y");
    auto r = VerificaConfiguracionCw(d, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, QStringLiteral("Falta el texto para esta memoria"));
    EXPECT_EQ(r->campo, CampoConfigCw::Memoria);
    EXPECT_EQ(r->memoria, 2);
    d.nombres[2].clear();
    EXPECT_EQ(texto(d), QStringLiteral("Falta el nombre para el texto de esta memoria"));

    // A comment alone is cleared; an empty memory 0 stops repeating.
    d = base();
    d.infos[3] = QStringLiteral("nota");
    d.nombres[0].clear();
    d.memorias[0].clear();
    d.repetir = true;
    d.segundos = QStringLiteral("20");
    EXPECT_FALSE(VerificaConfiguracionCw(d, false));
    EXPECT_TRUE(d.infos[3].isEmpty());
    EXPECT_FALSE(d.repetir);
    EXPECT_EQ(d.segundos, QStringLiteral("0"));
}
