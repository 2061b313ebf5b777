// The preview window: paging, saving and the messages of a failure.

#include "platform/report/MotorInforme.h"
#include "platform/report/VistaPreviaInforme.h"
#include "platform/ui/Mensajes.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace informes;

namespace {

MotorInforme motorDePrueba(int filas)
{
    const Informe inf = Informe::desdeJson(R"({"formato": 1, "titulo": "Libro de Guardia",
        "origen": {"tabla": "T"},
        "detalle": {"alto": 50, "elementos": [{"tipo": "campo", "campo": "A", "x": 0, "y": 0, "ancho": 50, "alto": 10}]}})",
                                           QStringLiteral("Prueba"));
    DatosInforme d;
    d.campos = {QStringLiteral("A")};
    for (int i = 0; i < filas; ++i)
        d.filas.push_back({i});
    return MotorInforme(inf, d);
}

QPushButton *boton(QWidget &w, const QString &texto)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

} // namespace

TEST(VistaPrevia, PasaPaginasConBotonesYTeclas)
{
    VistaPreviaInforme v(motorDePrueba(12));   // 5 rows a page: 3 pages
    ASSERT_EQ(v.motor().paginas(), 3);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Libro de Guardia"));
    EXPECT_FALSE(boton(v, QStringLiteral("<"))->isEnabled());
    QTest::mouseClick(boton(v, QStringLiteral(">")), Qt::LeftButton);
    EXPECT_EQ(v.paginaActual(), 1);
    QTest::mouseClick(boton(v, QStringLiteral(">|")), Qt::LeftButton);
    EXPECT_EQ(v.paginaActual(), 2);
    EXPECT_FALSE(boton(v, QStringLiteral(">"))->isEnabled());
    QTest::keyClick(&v, Qt::Key_PageUp);
    EXPECT_EQ(v.paginaActual(), 1);
    QTest::keyClick(&v, Qt::Key_Home);
    EXPECT_EQ(v.paginaActual(), 0);
    bool hay = false;
    for (QLabel *l : v.findChildren<QLabel *>())
        hay = hay || l->text() == QStringLiteral("Página 1 de 3");
    EXPECT_TRUE(hay);
}

TEST(VistaPrevia, GuardaPdfYAvisaSiNoPuede)
{
    QTemporaryDir dir;
    VistaPreviaInforme v(motorDePrueba(3));
    ui::borraAvisos();
    const QString bien = QDir(dir.path()).filePath(QStringLiteral("l.pdf"));
    EXPECT_TRUE(v.guardaPdfEn(bien));
    EXPECT_TRUE(QFile::exists(bien));
    EXPECT_TRUE(ui::avisosMostrados().empty());

    EXPECT_FALSE(v.guardaPdfEn(QDir(dir.path()).filePath(QStringLiteral("no/hay/l.pdf"))));
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(ui::avisosMostrados()[0].icono, ui::Icono::Error);
}

TEST(VistaPrevia, EsNoModalYSeBorraAlCerrar)
{
    QPointer<VistaPreviaInforme> v = VistaPreviaInforme::muestra(motorDePrueba(1), QStringLiteral("Libro de Guardia"));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->isModal());
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
}
