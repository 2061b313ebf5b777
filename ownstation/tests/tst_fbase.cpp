// The own-station window FBase, offscreen: focus table, keys, a book created,
// deleted and the window left.

#include "ownstation/CamposEstacion.h"
#include "ownstation/FBase.h"
#include "shell/PasoEsquema.h"
#include "shell/RegistroLibros.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace ownstation;

namespace {

class VentanaFBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.rutas = shell::Rutas::porDefecto(datos.ruta());
        shell::CreaBaseLibrosGuardia(s.rutas);
        ui::borraAvisos();
    }
    void TearDown() override
    {
        ui::instalaReloj(nullptr);
    }
    std::unique_ptr<FBase> abre()
    {
        auto w = std::make_unique<FBase>(s);
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }
    static void tecla(int key)
    {
        QWidget *f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, Qt::Key(key));
    }
    QPushButton *boton(FBase &w, const char *nombre) { return w.findChild<QPushButton *>(nombre); }
    QString ultimoAviso() const
    {
        return ui::avisosMostrados().empty() ? QString() : ui::avisosMostrados().back().texto;
    }
    // Creates a book through the window: F1, the boxes, F12.
    void creaPorVentana(FBase &w, const QString &indicativo)
    {
        tecla(Qt::Key_F1);
        w.caja(cIndicativo)->setText(indicativo);
        tecla(Qt::Key_Return);   // leaving box 0 looks the call up and fills the country boxes
        EXPECT_EQ(w.caja(cPais)->text(), "SPAIN");
        EXPECT_EQ(w.caja(cDxcc)->text(), "EA");
        w.caja(cOperador)->setText("PEPE");
        w.caja(cQraLocator)->setText("IN80DK");
        tecla(Qt::Key_F12);
    }

    pruebas::CarpetaDatos datos;
    shell::Sesion s;
};

} // namespace

TEST_F(VentanaFBase, FocoRecorreLaTabla)
{
    auto w = abre();
    w->caja(0)->setFocus();
    const int ciclo[] = {1, 2, 6, 5, 8, 7, 9, 3, 4, 20, 21, 10, 12, 13, 14, 15, 0};
    for (int esperado : ciclo) {
        tecla(Qt::Key_Return);
        EXPECT_EQ(w->campoActual(), esperado);
        EXPECT_TRUE(w->caja(esperado)->hasFocus()) << esperado;
    }
    tecla(Qt::Key_Up);
    EXPECT_EQ(w->campoActual(), 15);
    w->caja(12)->setFocus();
    tecla(Qt::Key_Up);
    EXPECT_EQ(w->campoActual(), 10);
    tecla(Qt::Key_Down);
    EXPECT_EQ(w->campoActual(), 12);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(w->campoActual(), 12);
    EXPECT_TRUE(w->caja(12)->hasFocus());
}

TEST_F(VentanaFBase, TeclasMayusculasYCancelar)
{
    auto w = abre();
    boton(*w, "AltaLibro")->setFocus();
    EXPECT_FALSE(boton(*w, "Aceptar")->isEnabled());
    tecla(Qt::Key_F12);   // Aceptar disabled: nothing
    tecla(Qt::Key_F2);
    EXPECT_TRUE(w->modoLibro().isEmpty());
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_FALSE(boton(*w, "Mapas")->isEnabled());   // no maps window in this build

    tecla(Qt::Key_F1);
    EXPECT_EQ(w->modoLibro(), "NuevoLibro");
    EXPECT_TRUE(w->caja(cIndicativo)->hasFocus());
    EXPECT_EQ(w->findChild<QLabel *>("LabelLibroActual")->text(), "Nuevo LIBRO DE GUARDIA");
    QTest::keyClicks(w->caja(cIndicativo), "ea1xyz");
    EXPECT_EQ(w->caja(cIndicativo)->text(), "EA1XYZ");
    w->caja(cOperador)->setFocus();
    QTest::keyClicks(w->caja(cOperador), "pepe");
    EXPECT_EQ(w->caja(cOperador)->text(), "pepe");

    // Blank call and an offset out of range stop the creation on their box.
    w->caja(cIndicativo)->setText("");
    w->caja(cQraLocator)->setText("IN80DK");
    tecla(Qt::Key_F12);
    EXPECT_EQ(ultimoAviso(), "Este dato no se puede dejar en blanco");
    EXPECT_TRUE(w->caja(cIndicativo)->hasFocus());
    w->caja(cIndicativo)->setText("EA1XYZ");
    w->caja(cHoraUtc)->setText("24");
    tecla(Qt::Key_F12);
    EXPECT_EQ(ultimoAviso(), "Error en la hora UTC");
    EXPECT_TRUE(w->caja(cHoraUtc)->hasFocus());
    EXPECT_EQ(w->modoLibro(), "NuevoLibro");

    tecla(Qt::Key_Escape);
    EXPECT_TRUE(w->modoLibro().isEmpty());
    EXPECT_TRUE(boton(*w, "AltaLibro")->hasFocus());
    EXPECT_TRUE(w->caja(cIndicativo)->text().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(datos.fichero("LibroDeEA1XYZ.Mdb")));
}

TEST_F(VentanaFBase, CrearBorrarYSalir)
{
    auto w = abre();
    EXPECT_FALSE(boton(*w, "ModificarLibro")->isEnabled());
    EXPECT_EQ(w->findChild<QLabel *>("LabelLibroActual")->text(), "Crear o Seleccionar nuevo LIBRO");
    creaPorVentana(*w, "EA1XYZ/P");
    EXPECT_EQ(ultimoAviso(), "El nuevo Libro de Guardia ha sido creado");
    EXPECT_TRUE(w->modoLibro().isEmpty());
    EXPECT_EQ(w->findChild<QLabel *>("LabelLibroActual")->text(), "LIBRO DE GUARDIA DE EA1XYZ");
    EXPECT_EQ(w->caja(cHoraUtc)->text(), "0");
    EXPECT_TRUE(boton(*w, "ModificarLibro")->isEnabled());
    EXPECT_TRUE(boton(*w, "NuevoIndicativo")->isEnabled());
    ASSERT_NE(w->findChild<QListWidget *>("ListaLibrosGuardia")->currentItem(), nullptr);
    EXPECT_EQ(w->findChild<QListWidget *>("ListaLibrosGuardia")->currentItem()->text(), "EA1XYZ");
    ASSERT_NE(w->findChild<QListWidget *>("ListaIndicativos")->currentItem(), nullptr);
    EXPECT_EQ(w->findChild<QListWidget *>("ListaIndicativos")->currentItem()->text(), "EA1XYZ/P");

    // Modifying: Enter from box 15 goes to box 1.
    tecla(Qt::Key_F3);
    EXPECT_TRUE(w->caja(cOperador)->hasFocus());
    w->caja(cHoraUtc)->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->campoActual(), cOperador);
    tecla(Qt::Key_Escape);

    // Deleting: NO by default, then SI with a fixed clock.
    tecla(Qt::Key_F4);
    EXPECT_EQ(w->modoLibro(), "Borrar");
    tecla(Qt::Key_F12);
    EXPECT_EQ(ui::avisosMostrados().back().titulo, "VERIFICAR BORRADO DE LIBRO DE GUARDIA");
    EXPECT_TRUE(QFileInfo::exists(datos.fichero("LibroDeEA1XYZ.Mdb")));
    ui::RelojFijo reloj(QDateTime(QDate(2026, 3, 15), QTime(14, 30), Qt::UTC));
    ui::instalaReloj(&reloj);
    ui::respondeEnOrden({ui::Respuesta::Si});
    tecla(Qt::Key_F4);
    tecla(Qt::Key_F12);
    EXPECT_TRUE(QFileInfo::exists(datos.fichero("LibrosBorrados/LibroDeEA1XYZ.Mdb.150326.1430")));
    EXPECT_FALSE(QFileInfo::exists(datos.fichero("LibroDeEA1XYZ.Mdb")));
    EXPECT_EQ(w->findChild<QLabel *>("LabelLibroActual")->text(), "Crear o Seleccionar nuevo LIBRO");
    EXPECT_FALSE(boton(*w, "ModificarLibro")->isEnabled());
    EXPECT_FALSE(boton(*w, "BorrarLibro")->isEnabled());
    EXPECT_EQ(w->findChild<QListWidget *>("ListaLibrosGuardia")->count(), 0);

    // Leaving runs the user-mode step on the log in use and asks for a new session.
    {
        db::Database b = db::Database::open(s.rutas.RutaLibro);
        b.deleteField("Banda", "ModoUsuario5");
    }
    boton(*w, "FinClientes")->click();
    EXPECT_TRUE(s.VolverMenuPrincipal);
    EXPECT_FALSE(w->isVisible());
    db::Database b = db::Database::open(s.rutas.RutaLibro, db::OpenMode::ReadOnly);
    EXPECT_TRUE(b.hasField("Banda", "ModoUsuario5"));
}
