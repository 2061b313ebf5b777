#include "geo/DialogosPaisesVentana.h"
#include "geo/FAltaPais.h"
#include "geo/SelPaisMismoPrefijo.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/ResolucionPais.h"

#include "FixturaPaises.h"

#include "platform/db/Database.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using callsigns::CampoAltaPais;
using namespace pruebaspaises;

namespace {

class DialogosPaises : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruta = creaBasePaises(dir.path());
        {
            db::Database base = db::Database::open(ruta);
            anadePais(base, QStringLiteral("EA"), QStringLiteral("ESPAÑA"));
            anadePrefijo(base, QStringLiteral("EB"), QStringLiteral("EA"));
            anadePrefijo(base, QStringLiteral("VP8-"), QStringLiteral("VP8"));
            anadePais(base, QStringLiteral("VP8"), QStringLiteral("FALKLAND"));
            anadePais(base, QStringLiteral("VP8/g"), QStringLiteral("GEORGIA DEL SUR"));
        }
        paises.abre(ruta);
        ui::borraAvisos();
        ui::borraPitidos();
    }
    void rellena(geo::FAltaPais &f, const QStringList &textos)
    {
        for (int i = 0; i < 8; ++i)
            f.caja(CampoAltaPais(i))->setText(textos.value(i));
    }
    QString ultimoAviso() const { return ui::avisosMostrados().empty() ? QString() : ui::avisosMostrados().back().texto; }

    QTemporaryDir dir;
    QString ruta;
    callsigns::ContextoPaises paises;
};

const QStringList kNuevo = {QStringLiteral("9Q"), QStringLiteral("CONGO"), QStringLiteral("9Q"), QStringLiteral("AF"),
                            QStringLiteral("36"), QStringLiteral("52"),    QStringLiteral("-4,3"), QStringLiteral("15.3")};

} // namespace

TEST_F(DialogosPaises, AltaPaisComprobaciones)
{
    callsigns::DatosAltaPais datos;
    geo::FAltaPais f(paises, datos);
    f.show();

    struct Caso {
        int campo;
        const char *valor;
        const char *mensaje;
        CampoAltaPais foco;
    } casos[] = {
        {1, "   ", "Este campo no se puede dejar en blanco", CampoAltaPais::Pais},
        {5, "", "Este campo no se puede dejar en blanco", CampoAltaPais::Itu},
        {6, "4O", "Error en FORMATO NUMERICO", CampoAltaPais::Latitud},
        {6, "-", "Error en FORMATO NUMERICO", CampoAltaPais::Latitud},
        {6, "90,5", "La Latitud debe estar entre los márgenes de -90 y +90 grados", CampoAltaPais::Latitud},
        {7, "-180.5", "La Longitud debe estar entre los márgenes de -180 y +180 grados", CampoAltaPais::Longitud},
        {0, "EB", "El PREFIJO del nuevo Pais ya existe", CampoAltaPais::Prefijo},
    };
    for (const Caso &c : casos) {
        rellena(f, kNuevo);
        f.caja(CampoAltaPais(c.campo))->setText(QString::fromUtf8(c.valor));
        ui::borraAvisos();
        f.aceptar();
        EXPECT_EQ(ultimoAviso(), QString::fromUtf8(c.mensaje)) << c.valor;
        EXPECT_FALSE(paises.paisDadoDeAlta);
        EXPECT_EQ(f.focusWidget(), f.caja(c.foco)) << c.valor;
    }
    // The existing country typed as its own prefix.
    rellena(f, kNuevo);
    f.caja(CampoAltaPais::Prefijo)->setText(QStringLiteral("EA"));
    f.caja(CampoAltaPais::Dxcc)->setText(QStringLiteral("EA"));
    f.aceptar();
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("VERIFICAR PAIS"));

    // The bounds themselves and blank coordinates pass.
    rellena(f, kNuevo);
    f.caja(CampoAltaPais::Latitud)->setText(QStringLiteral("-90"));
    f.caja(CampoAltaPais::Longitud)->setText(QString());
    ui::borraAvisos();
    f.aceptar();
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_TRUE(paises.paisDadoDeAlta);
    EXPECT_EQ(datos.dxcc, QStringLiteral("9Q"));
    EXPECT_EQ(datos.latitud, QStringLiteral("-90"));
    EXPECT_TRUE(paises.tablaDxcc.noMatch());   // a new country
}

TEST_F(DialogosPaises, AltaPaisPrefijoNuevoDeUnPaisConocido)
{
    callsigns::DatosAltaPais datos;
    geo::FAltaPais f(paises, datos);
    f.show();
    rellena(f, {QStringLiteral("AM"), QStringLiteral("ESPAÑA"), QStringLiteral("EA"), QStringLiteral("EU"),
                QStringLiteral("14"), QStringLiteral("37")});
    ui::respondeEnOrden({ui::Respuesta::No});
    f.aceptar();
    EXPECT_FALSE(paises.paisDadoDeAlta);
    EXPECT_EQ(ui::avisosMostrados().back().texto,
              QStringLiteral("Se pretende asignar un Prefijo más a un Pais DXCC ya existente. ¿ Confirma la operación ? "));
    EXPECT_EQ(ui::avisosMostrados().back().defecto, ui::Respuesta::Si);
    EXPECT_EQ(f.focusWidget(), f.caja(CampoAltaPais::Prefijo));
    ui::respondeEnOrden({ui::Respuesta::Si});
    f.aceptar();
    EXPECT_TRUE(paises.paisDadoDeAlta);
    EXPECT_FALSE(paises.tablaDxcc.noMatch());
}

TEST_F(DialogosPaises, AltaPaisTeclasYReapertura)
{
    callsigns::DatosAltaPais datos;
    {
        geo::FAltaPais f(paises, datos);
        f.show();
        QApplication::setActiveWindow(&f);
        f.caja(CampoAltaPais::Longitud)->setFocus();
        QTest::keyClick(f.caja(CampoAltaPais::Longitud), Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.caja(CampoAltaPais::Prefijo));
        QTest::keyClicks(f.caja(CampoAltaPais::Prefijo), QStringLiteral("9q"));
        EXPECT_EQ(f.caja(CampoAltaPais::Prefijo)->text(), QStringLiteral("9Q"));
        rellena(f, kNuevo);
        QTest::keyClick(&f, Qt::Key_F12, Qt::ShiftModifier);
        QTest::keyClick(&f, Qt::Key_Escape, Qt::ControlModifier);
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(&f, Qt::Key_F12);
        EXPECT_TRUE(paises.paisDadoDeAlta);
        EXPECT_FALSE(f.isVisible());
    }
    {
        // Shown again after a prefix that did not fit: the boxes come back.
        geo::FAltaPais f(paises, datos);
        f.show();
        EXPECT_EQ(f.caja(CampoAltaPais::Pais)->text(), QStringLiteral("CONGO"));
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(paises.paisDadoDeAlta);
    }
    {
        // A fresh request shows empty boxes, limited to the field sizes.
        geo::FAltaPais f(paises, datos);
        f.show();
        EXPECT_EQ(f.caja(CampoAltaPais::Pais)->text(), QString());
        EXPECT_EQ(f.caja(CampoAltaPais::Prefijo)->maxLength(), 16);
        EXPECT_EQ(f.caja(CampoAltaPais::Pais)->maxLength(), 40);
    }
}

TEST_F(DialogosPaises, PaisMismoPrefijo)
{
    geo::SelPaisMismoPrefijo s(ruta, QStringLiteral("VP8ABC"), QStringLiteral("VP8"));
    EXPECT_TRUE(s.explicacion()->text().startsWith(
        QStringLiteral("NO se ha podido determinar el País de la estación VP8ABC por ser varios paises")));
    ASSERT_EQ(s.lista()->count(), 2);
    EXPECT_EQ(s.lista()->item(1)->text(), QStringLiteral("GEORGIA DEL SUR"));
    EXPECT_EQ(s.prefijos(), (QStringList{QStringLiteral("VP8"), QStringLiteral("VP8/g")}));

    s.show();
    s.aceptar();
    EXPECT_EQ(ui::pitidos(), 1);
    EXPECT_FALSE(s.aviso()->isHidden());
    EXPECT_TRUE(s.isVisible());

    s.lista()->setCurrentRow(1);
    s.aceptar();
    EXPECT_FALSE(s.isVisible());
    db::Database base = db::Database::open(ruta);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Dxcc FROM Prefijos WHERE Prefijo = 'VP8ABC'")).toString(),
              QStringLiteral("VP8/g"));

    // Resolved through the answer from then on.
    callsigns::BuscaPaisIndicativo(paises, QStringLiteral("VP8ABC"));
    EXPECT_EQ(paises.tablaDxcc.text(QStringLiteral("Pais")), QStringLiteral("GEORGIA DEL SUR"));
}

TEST_F(DialogosPaises, SinPaisesQueElegir)
{
    geo::SelPaisMismoPrefijo s(ruta, QStringLiteral("ZZ1A"), QStringLiteral("ZZ"));
    EXPECT_EQ(s.lista()->count(), 0);
    s.show();
    s.aceptar();
    s.aceptar();
    EXPECT_EQ(ui::pitidos(), 2);
    QTest::keyClick(&s, Qt::Key_Escape);
    EXPECT_TRUE(s.isVisible());   // only Cancelar closes it
    s.findChild<QPushButton *>(QStringLiteral("Cancelar"))->click();
    EXPECT_FALSE(s.isVisible());
}
