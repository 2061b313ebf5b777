// The stations window offscreen, opened through the menu's opener on fresh
// copies of the shipped databases, with recorded messages.

#include "stations/FEstaciones.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/tests/EntornoQso.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/ResolucionPais.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using stations::FEstaciones;

namespace {

class VentanaEstaciones : public ::testing::Test {
protected:
    VentanaEstaciones()
    {
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
        db::Database est = db::Database::open(sesion.rutas.estaciones());
        for (const char *i : {"EA1AAA", "EA3BBB", "EA5CCC", "K1A", "EA1XX"})
            est.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Pais) VALUES (?, 'X')"),
                        {QString::fromLatin1(i)});
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        int n = 0;
        const auto qsos = [&](const char *ind, int cuantos, const char *barra = "") {
            for (int k = 0; k < cuantos; ++k)
                libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Barra, Banda, Modo) "
                                             "VALUES (?, ?, ?, '20', 'SSB')"),
                              {++n, QString::fromLatin1(ind), QString::fromLatin1(barra)});
        };
        qsos("EA1AAA", 7);
        qsos("EA3BBB", 12);
        qsos("K1A", 1, "/P");
        qsos("EA1XX", 1, "EA8/");
    }
    ~VentanaEstaciones() override { delete w; }

    void abre()
    {
        stations::ServiciosFEstaciones s;
        s.avisos = &avisos;
        s.dialogos = &dialogos;
        w = static_cast<FEstaciones *>(stations::abreFEstaciones(shell::PeticionModulo{sesion, nullptr, {}}, s));
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
    }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *destino = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(destino, Qt::Key(k), m);
    }
    void consulta(const QString &indicativo)
    {
        tecla(Qt::Key_F2);
        w->text2(0)->setText(indicativo);
        tecla(Qt::Key_F12);
    }
    QString celda(const char *col, int fila) { return w->rejilla()->celda(QLatin1String(col), fila)->text(); }
    QStringList numeros()
    {
        QStringList r;
        for (int f = 0; f < 6; ++f)
            r << celda("NumeroQso", f);
        return r;
    }
    QString enTabla(const QString &sql, const QVariantList &p = {})
    {
        return db::Database::open(sesion.rutas.estaciones()).scalar(sql, p).toString();
    }

    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    qso::AvisadorGrabado avisos;
    pruebasqso::SinDialogos dialogos;
    FEstaciones *w = nullptr;
};

} // namespace

TEST_F(VentanaEstaciones, EstadosYTeclas)
{
    abre();
    EXPECT_TRUE(w->boton(FEstaciones::AltaReg)->isEnabled());
    EXPECT_TRUE(w->boton(FEstaciones::ConsultaReg)->isEnabled());
    for (auto b : {FEstaciones::ModificarReg, FEstaciones::BorrarReg, FEstaciones::AntReg, FEstaciones::Aceptar})
        EXPECT_FALSE(w->boton(b)->isEnabled());
    EXPECT_FALSE(w->boton(FEstaciones::Cancelar)->isVisibleTo(w));
    EXPECT_EQ(w->comboOrdenar()->count(), 12);

    tecla(Qt::Key_F3);                       // no card: not a button
    EXPECT_TRUE(w->ModoOperacion.isEmpty());
    tecla(Qt::Key_F1, Qt::ShiftModifier);    // a modifier held: never a new card
    EXPECT_TRUE(w->ModoOperacion.isEmpty());
    tecla(Qt::Key_F1);
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
    // Enter walks its own order; from Notas back to the callsign while adding.
    const std::pair<int, int> enter[] = {{1, 2}, {2, 6}, {3, 11}, {4, 12}, {5, 8}, {6, 5}, {7, 9},
                                         {8, 7}, {9, 4}, {10, 0}, {11, 10}, {12, 3}};
    for (const auto &[desde, hasta] : enter) {
        w->text2(desde)->setFocus();
        tecla(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->text2(hasta)) << desde;
    }
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(w->ModoOperacion.isEmpty());
    EXPECT_FALSE(w->boton(FEstaciones::Aceptar)->isEnabled());

    // Nothing found keeps the query open; Esc leaves it.
    avisos.borra();
    consulta(QStringLiteral("ZZ9ZZ"));
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("CONSULTA"));
    EXPECT_TRUE(w->boton(FEstaciones::Aceptar)->isEnabled());
    ASSERT_FALSE(avisos.avisos.empty());
    EXPECT_EQ(avisos.avisos.back().texto, QStringLiteral("No se han encontrado fichas con estas condiciones"));
    consulta(QStringLiteral("|EA3"));          // refused, still a query
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("CONSULTA"));
    EXPECT_TRUE(w->boton(FEstaciones::Aceptar)->isEnabled());
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(w->ModoOperacion.isEmpty());

    // A found query: F12 does not run it again; F9 then F12 runs Continuar.
    consulta(QString());
    EXPECT_EQ(w->resultado().NumeroEstaciones, 5);
    EXPECT_EQ(w->numEstaciones()->text(), QStringLiteral("Nº Estaciones  5"));
    EXPECT_FALSE(w->boton(FEstaciones::Aceptar)->isEnabled());
    tecla(Qt::Key_F9);
    EXPECT_TRUE(w->panelOrdenar()->isVisibleTo(w));
    w->comboOrdenar()->setCurrentText(QStringLiteral("Pais"));
    tecla(Qt::Key_F12);
    EXPECT_FALSE(w->panelOrdenar()->isVisibleTo(w));
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("EA1AAA"));
    tecla(Qt::Key_F7);                          // no wrap at the first card
    EXPECT_EQ(avisos.avisos.back().texto, QStringLiteral("Ha llegado al principio de la lista"));
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("EA1AAA"));
    tecla(Qt::Key_F8);
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("EA1XX"));
}

TEST_F(VentanaEstaciones, HistorialPorPaginas)
{
    abre();
    consulta(QStringLiteral("EA3BBB"));   // 12 QSOs: 8 .. 19
    EXPECT_EQ(numeros(), (QStringList{"8", "9", "10", "11", "12", "13"}));
    tecla(Qt::Key_End);
    EXPECT_EQ(numeros(), (QStringList{"14", "15", "16", "17", "18", "19"}));
    const int pitidos = avisos.pitidos;
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(avisos.pitidos, pitidos + 1);
    tecla(Qt::Key_Home);
    tecla(Qt::Key_Down);
    EXPECT_EQ(w->rejilla()->FilaActual, 1);
    // The whole selected row is yellow, the others white.
    const QColor amarillo(255, 255, 0);
    EXPECT_EQ(w->rejilla()->celda(QStringLiteral("Modo"), 1)->palette().color(QPalette::Base), amarillo);
    EXPECT_NE(w->rejilla()->celda(QStringLiteral("Modo"), 0)->palette().color(QPalette::Base), amarillo);

    consulta(QStringLiteral("EA1AAA"));   // 7 QSOs
    tecla(Qt::Key_End);
    EXPECT_EQ(numeros(), (QStringList{"7", "", "", "", "", ""}));
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(numeros(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(w->rejilla()->FilaActual, 5);

    consulta(QStringLiteral("EA5CCC"));   // no QSOs: the keys do not reach the history
    EXPECT_EQ(numeros(), (QStringList{"", "", "", "", "", ""}));
    EXPECT_FALSE(w->TeclasArea);
    tecla(Qt::Key_F4);                    // a declined deletion gives the keys back
    avisos.respuestas.push_back(ui::Respuesta::No);
    tecla(Qt::Key_F12);
    EXPECT_TRUE(w->TeclasArea);
    const int antes = avisos.pitidos;
    tecla(Qt::Key_Home);                  // Home on an empty history beeps
    tecla(Qt::Key_End);
    EXPECT_EQ(avisos.pitidos, antes + 2);
}

TEST_F(VentanaEstaciones, AltaModificacionYBorrado)
{
    abre();
    tecla(Qt::Key_F1);
    w->text2(0)->setText(QStringLiteral("EA1AAA"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(avisos.avisos.back().texto, QStringLiteral("El Indicativo ya esta registrado"));
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
    w->text2(0)->setText(QStringLiteral("EA7NEW"));
    w->text2(12)->setText(QStringLiteral("41001"));
    w->text2(4)->setText(QStringLiteral("SEVILLA"));
    tecla(Qt::Key_F12);
    EXPECT_TRUE(w->ModoOperacion.isEmpty());
    EXPECT_EQ(enTabla(QStringLiteral("SELECT Codigo_Postal FROM Estaciones WHERE Indicativo = 'EA7NEW'")),
              QStringLiteral("41001-SEVILLA"));

    // Modify resolves box 0 itself: the history row EA8/EA1XX resolved last
    // must not give EA1XX's card the country of its designator.
    consulta(QStringLiteral("EA1XX"));
    tecla(Qt::Key_Home);
    tecla(Qt::Key_F3);
    EXPECT_TRUE(w->text2(0)->isReadOnly());
    w->text2(10)->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->text2(1));
    const QString espana = [&] {
        callsigns::BuscaPaisIndicativo(w->contexto().paises, QStringLiteral("EA1XX"));
        return w->contexto().paises.tablaDxcc.text(QStringLiteral("Pais"));
    }();
    callsigns::BuscaPaisIndicativo(w->contexto().paises, QStringLiteral("EA8/EA1XX"));
    ASSERT_FALSE(espana.isEmpty());
    ASSERT_NE(w->contexto().paises.tablaDxcc.text(QStringLiteral("Pais")), espana);
    tecla(Qt::Key_F12);
    EXPECT_EQ(enTabla(QStringLiteral("SELECT Pais FROM Estaciones WHERE Indicativo = 'EA1XX'")), espana);

    // Delete: No keeps the card, Yes removes it and keeps its QSOs.
    tecla(Qt::Key_F4);
    avisos.respuestas.push_back(ui::Respuesta::No);
    tecla(Qt::Key_F12);
    EXPECT_EQ(avisos.avisos.back().defecto, ui::Respuesta::No);
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("EA1XX"));
    tecla(Qt::Key_F4);
    avisos.respuestas.push_back(ui::Respuesta::Si);
    tecla(Qt::Key_F12);
    EXPECT_TRUE(enTabla(QStringLiteral("SELECT Indicativo FROM Estaciones WHERE Indicativo = 'EA1XX'")).isEmpty());
    EXPECT_EQ(db::Database::open(sesion.rutas.RutaLibro)
                  .scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE Indicativo = 'EA1XX'"))
                  .toInt(),
              1);
    EXPECT_TRUE(w->text2(0)->text().isEmpty());
    EXPECT_FALSE(w->boton(FEstaciones::ModificarReg)->isEnabled());
}

TEST_F(VentanaEstaciones, QslRecibidaMarcaElQsoSeleccionado)
{
    abre();
    consulta(QStringLiteral("K1A"));
    EXPECT_EQ(celda("Indicativo", 0), QStringLiteral("K1A/P"));
    tecla(Qt::Key_F6);
    EXPECT_FALSE(db::Database::open(sesion.rutas.RutaLibro)
                     .scalar(QStringLiteral("SELECT FechaReciboQsl FROM LibroGuardia WHERE Indicativo = 'K1A'"))
                     .isNull());
    EXPECT_FALSE(celda("FechaReciboQsl", 0).isEmpty());
}

TEST(AperturaEstaciones, UnaBaseQueNoAbreNoAbreLaVentana)
{
    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
    QFile::remove(sesion.rutas.RutaLibro);
    QString texto;
    ui::instalaRespondedor([&texto](const ui::Aviso &a) {
        texto = a.texto;
        return a.defecto;
    });
    EXPECT_EQ(stations::abreFEstaciones(shell::PeticionModulo{sesion, nullptr, {}}), nullptr);
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se puede abrir")));
}
