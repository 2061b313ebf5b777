// The zone, continent and province confirmation of a received card.

#include "geo/ConfirmaPais.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using geo::ConfirmaPais;
using geo::DatosConfirmaPais;

namespace {

class Confirma : public ::testing::Test {
protected:
    void SetUp() override { ui::borraAvisos(); }
    void TearDown() override { ui::borraAvisos(); }
    std::vector<QString> avisos()
    {
        std::vector<QString> t;
        for (const ui::Aviso &a : ui::avisosMostrados())
            t.push_back(a.texto);
        return t;
    }
};

} // namespace

TEST_F(Confirma, SinZonasNiContinenteNoSeCierra)
{
    ConfirmaPais d(DatosConfirmaPais{QString(), QStringLiteral("37"), QString(), QString()});
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.itu()->text(), QStringLiteral("37"));
    EXPECT_TRUE(d.continente()->text().isEmpty());

    const QString falta = QStringLiteral("Este dato no se puede dejar sin contenido");
    QTest::keyClick(&d, Qt::Key_F12);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(avisos(), std::vector<QString>{falta});
    EXPECT_EQ(ui::avisosMostrados().back().icono, ui::Icono::Error);
    EXPECT_EQ(QApplication::focusWidget(), d.waz());

    d.waz()->setText(QStringLiteral("14"));
    d.itu()->setText(QStringLiteral("   "));
    QTest::keyClick(&d, Qt::Key_F12);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.itu());
    d.itu()->setText(QStringLiteral("37"));
    d.botonAceptar()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.continente());
    EXPECT_EQ(avisos().size(), 3u);

    // Esc and the window's close have no way out.
    QTest::keyClick(&d, Qt::Key_Escape);
    d.close();
    EXPECT_TRUE(d.isVisible());

    d.continente()->setText(QStringLiteral("EU"));
    QTest::keyClick(&d, Qt::Key_F12);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const DatosConfirmaPais &r = d.confirmados();
    EXPECT_EQ(r.waz, QStringLiteral("14"));
    EXPECT_EQ(r.itu, QStringLiteral("37"));
    EXPECT_EQ(r.continente, QStringLiteral("EU"));
    EXPECT_EQ(r.provincia, QString());   // the province may stay empty
}

TEST_F(Confirma, LasZonasSeRecortanYLaProvinciaVaEnMayusculas)
{
    ConfirmaPais d(DatosConfirmaPais{QStringLiteral("14"), QStringLiteral("37"), QStringLiteral("EU"),
                                     QStringLiteral("Madrid")});
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.provincia()->text(), QStringLiteral("Madrid"));   // brought from the QSO, as it was

    d.waz()->setFocus();
    d.waz()->clear();
    QTest::keyClicks(d.waz(), QStringLiteral("  5 zona "));
    d.itu()->setFocus();
    EXPECT_EQ(d.waz()->text(), QStringLiteral("5 zona"));   // as typed, trimmed on leaving

    d.provincia()->setFocus();
    d.provincia()->clear();
    QTest::keyClicks(d.provincia(), QStringLiteral("toledo"));
    EXPECT_EQ(d.provincia()->text(), QStringLiteral("TOLEDO"));

    d.continente()->setText(QStringLiteral(" Asia "));
    QTest::keyClick(&d, Qt::Key_F12);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_EQ(d.confirmados().waz, QStringLiteral("5 zona"));
    EXPECT_EQ(d.confirmados().continente, QStringLiteral("Asia"));
    EXPECT_EQ(d.confirmados().provincia, QStringLiteral("TOLEDO"));
    EXPECT_EQ(d.waz()->maxLength(), 32);
    EXPECT_EQ(d.itu()->maxLength(), 16);
    EXPECT_EQ(d.continente()->maxLength(), 10);
    EXPECT_EQ(d.provincia()->maxLength(), 16);
}

TEST_F(Confirma, ModalDevuelveLoAceptado)
{
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<ConfirmaPais *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->itu()->setText(QStringLiteral("38"));
        QTest::keyClick(d, Qt::Key_F12);
    });
    const DatosConfirmaPais r = geo::confirmaPais(
        nullptr, DatosConfirmaPais{QStringLiteral("14"), QStringLiteral("37"), QStringLiteral("EU"), QString()});
    EXPECT_EQ(r.itu, QStringLiteral("38"));
    EXPECT_EQ(r.waz, QStringLiteral("14"));
}
