// The countries editor FPaises as the menu opens it, on a data folder of
// fresh templates (the shipped countries database).

#include "geo/FPaises.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/ResolucionPais.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using geo::FPaises;
using geo::Panel;

namespace {

class VentanaPaises : public ::testing::Test {
protected:
    void SetUp() override
    {
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
        ui::borraAvisos();
        ui::borraPitidos();
    }
    void TearDown() override
    {
        w.reset();
        ui::borraAvisos();
        ui::borraPitidos();
    }
    void abre()
    {
        w.reset(static_cast<FPaises *>(geo::abreFPaises(shell::PeticionModulo{sesion, nullptr, {}})));
        ASSERT_TRUE(w);
        QApplication::setActiveWindow(w.get());
    }
    db::Database base() { return db::Database::open(sesion.rutas.RutaPaises); }
    void pulsa(Panel p, FPaises::Boton b) { w->boton(p, b)->click(); }
    void rellena(Panel p, const QStringList &textos)
    {
        for (int i = 0; i < textos.size(); ++i)
            w->caja(p, i)->setText(textos[i]);
    }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : w.get(), Qt::Key(k), m);
    }
    QString info(Panel p) { return w->info(p)->text(); }
    QString titulo(Panel p) { return w->panel(p)->title(); }
    QWidget *foco() { return QApplication::focusWidget(); }
    // The last message box: text, title.
    QString ultimoAviso()
    {
        return ui::avisosMostrados().empty() ? QString() : ui::avisosMostrados().back().texto;
    }
    // A country query on box 0.
    void consultaPais(const QString &clave)
    {
        pulsa(Panel::Paises, FPaises::Consulta);
        w->caja(Panel::Paises, 0)->setText(clave);
        tecla(Qt::Key_F12);
    }

    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    std::unique_ptr<FPaises> w;
};

const QStringList kNuevoPais{QStringLiteral("XX1"), QStringLiteral("Isla d'Ensayo"), QStringLiteral("10.5"),
                             QStringLiteral("-20"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("AF")};

TEST_F(VentanaPaises, AbreEnReposoConSusCajasYTotales)
{
    {
        db::Database b = base();
        b.execute(QStringLiteral("UPDATE Dxcc SET Banda14Cw = 'T' WHERE Dxcc = 'EA'"));
        b.execute(QStringLiteral("UPDATE Dxcc SET Banda14Datos = 'C' WHERE Dxcc = 'F'"));
        b.execute(QStringLiteral("UPDATE Dxcc SET Usuario = 'U' WHERE Dxcc = 'DL'"));
    }
    abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Países"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LabelBase"))->text(), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(w->totalTrabajados()->text(), QStringLiteral("2"));
    EXPECT_EQ(w->totalConfirmados()->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->OperacionPaises().isEmpty());
    EXPECT_FALSE(w->aceptar()->isEnabled());
    EXPECT_FALSE(w->cancelar()->isEnabled());
    EXPECT_TRUE(w->salir()->isEnabled());
    EXPECT_EQ(titulo(Panel::Paises), QStringLiteral("PREFIJOS DXCC"));
    EXPECT_EQ(titulo(Panel::Prefijos), QStringLiteral("OTROS PREFIJOS"));
    EXPECT_EQ(titulo(Panel::Regiones), QStringLiteral("DISTRITOS"));
    EXPECT_TRUE(w->findChild<QLabel *>(QStringLiteral("AyudaAlta"))->text().startsWith(
        QStringLiteral("·Pulsar el botón de ALTA de la ventana PREFIJOS DXCC.\n")));
    const std::pair<Panel, std::vector<int>> largos[] = {{Panel::Paises, {16, 20, 6, 6, 16, 16, 10}},
                                                         {Panel::Prefijos, {16, 16}},
                                                         {Panel::Regiones, {10, 10, 20, 6, 6, 16, 16, 16}}};
    for (const auto &[p, l] : largos)
        for (size_t i = 0; i < l.size(); ++i) {
            EXPECT_EQ(w->caja(p, int(i))->maxLength(), l[i]);
            EXPECT_TRUE(w->caja(p, int(i))->bloqueoRaton());
        }
    // The totals are those of the opening: a mark added now does not show.
    base().execute(QStringLiteral("UPDATE Dxcc SET Banda1Cw = 'C' WHERE Dxcc = 'G'"));
    consultaPais(QStringLiteral("G"));
    EXPECT_EQ(w->totalConfirmados()->text(), QStringLiteral("1"));
}

TEST_F(VentanaPaises, AltaDePaisPrefijoYDistritoYSusConsultas)
{
    abre();
    // An open resolver of a logging window, its key copy already built.
    callsigns::ContextoPaises paises;
    paises.abre(sesion.rutas.RutaPaises);
    callsigns::BuscaPaisIndicativo(paises, QStringLiteral("QQ9ABC"));
    ASSERT_TRUE(paises.tablaDxcc.noMatch());

    pulsa(Panel::Paises, FPaises::Alta);
    EXPECT_EQ(w->OperacionPaises(), QStringLiteral("ALTAPAIS"));
    EXPECT_EQ(info(Panel::Paises), QStringLiteral("ALTA pais"));
    EXPECT_EQ(foco(), w->caja(Panel::Paises, 0));
    EXPECT_FALSE(w->caja(Panel::Paises, 0)->bloqueoRaton());
    EXPECT_TRUE(w->caja(Panel::Prefijos, 0)->bloqueoRaton());
    EXPECT_FALSE(w->salir()->isEnabled());
    // Typed letters go to capitals, except in the country name.
    QTest::keyClicks(foco(), QStringLiteral("xx1"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), w->caja(Panel::Paises, 1));
    QTest::keyClicks(foco(), QStringLiteral("Isla d'Ensayo "));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->caja(Panel::Paises, 0)->text(), QStringLiteral("XX1"));
    EXPECT_EQ(w->caja(Panel::Paises, 1)->text(), QStringLiteral("Isla d'Ensayo"));   // trimmed on leaving
    rellena(Panel::Paises, kNuevoPais);
    // A refused button while an operation runs beeps and changes nothing.
    pulsa(Panel::Prefijos, FPaises::Alta);
    EXPECT_EQ(ui::pitidos(), 1);
    EXPECT_EQ(w->OperacionPaises(), QStringLiteral("ALTAPAIS"));
    w->caja(Panel::Paises, 6)->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), w->caja(Panel::Paises, 0));   // the ring in the add state
    tecla(Qt::Key_F12);
    EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
    EXPECT_TRUE(w->OperacionPaises().isEmpty());
    EXPECT_EQ(foco(), w->boton(Panel::Paises, FPaises::Alta));
    EXPECT_TRUE(w->caja(Panel::Paises, 0)->bloqueoRaton());
    EXPECT_EQ(w->caja(Panel::Paises, 2)->text(), QStringLiteral("10.5"));   // the box keeps what was typed
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT Latitud FROM Dxcc WHERE Dxcc = 'XX1'")).toString(),
              QStringLiteral("10,5"));
    // Nothing to browse after an add.
    pulsa(Panel::Paises, FPaises::Siguiente);
    pulsa(Panel::Paises, FPaises::Modifica);
    EXPECT_EQ(ui::pitidos(), 3);

    pulsa(Panel::Prefijos, FPaises::Alta);
    rellena(Panel::Prefijos, {QStringLiteral("QQ9"), QStringLiteral("XX1")});
    tecla(Qt::Key_F12);
    pulsa(Panel::Regiones, FPaises::Alta);
    rellena(Panel::Regiones, {QStringLiteral("QQ9A*"), QStringLiteral("XX1"), QStringLiteral("Distrito Norte"),
                              QStringLiteral("11"), QStringLiteral("-21"), QStringLiteral("11"), QStringLiteral("12"),
                              QStringLiteral("AF")});
    // The district name keeps its small letters; the pattern does not.
    w->caja(Panel::Regiones, 2)->clear();
    w->caja(Panel::Regiones, 2)->setFocus();
    QTest::keyClicks(foco(), QStringLiteral("Distrito Norte"));
    w->caja(Panel::Regiones, 0)->clear();
    w->caja(Panel::Regiones, 0)->setFocus();
    QTest::keyClicks(foco(), QStringLiteral("qq9a*"));
    tecla(Qt::Key_F12);
    EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT Prefijo FROM Regiones WHERE Region = 'Distrito Norte'")).toString(),
              QStringLiteral("QQ9A*"));
    EXPECT_TRUE(w->OperacionPaises().isEmpty());

    // The logging window's resolver places a call with the new prefix
    // once its check interval has passed (the operator is switching windows).
    QTest::qWait(paises.intervaloComprobacionMs + 20);
    callsigns::BuscaPaisIndicativo(paises, QStringLiteral("QQ9ABC"));
    ASSERT_FALSE(paises.tablaDxcc.noMatch());
    EXPECT_EQ(paises.tablaDxcc.text(QStringLiteral("Dxcc")), QStringLiteral("XX1"));
    EXPECT_EQ(paises.tablaRegiones.text(QStringLiteral("Region")), QStringLiteral("Distrito Norte"));

    // The new rows are found by example; each query fills the other panels.
    consultaPais(QStringLiteral("XX1*"));
    EXPECT_EQ(info(Panel::Paises), QStringLiteral("1 Paises"));
    EXPECT_EQ(w->textos(Panel::Paises),
              (QStringList{QStringLiteral("XX1"), QStringLiteral("Isla d'Ensayo"), QStringLiteral("10,5"),
                           QStringLiteral("-20"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("AF")}));
    EXPECT_EQ(info(Panel::Prefijos), QStringLiteral("1 Prefijos"));
    EXPECT_EQ(w->caja(Panel::Prefijos, 0)->text(), QStringLiteral("QQ9"));
    EXPECT_EQ(info(Panel::Regiones), QStringLiteral("1 Distritos"));
    EXPECT_EQ(w->caja(Panel::Regiones, 2)->text(), QStringLiteral("Distrito Norte"));

    pulsa(Panel::Paises, FPaises::Consulta);
    w->caja(Panel::Paises, 1)->setText(QStringLiteral("*'ENSAYO"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(w->caja(Panel::Paises, 0)->text(), QStringLiteral("XX1"));

    pulsa(Panel::Regiones, FPaises::Consulta);
    w->caja(Panel::Regiones, 0)->setText(QStringLiteral("QQ9#*"));   // "#" stands for itself
    tecla(Qt::Key_F12);
    EXPECT_EQ(info(Panel::Regiones), QStringLiteral("0 Distritos"));
    EXPECT_TRUE(w->OperacionPaises().isEmpty());
    pulsa(Panel::Regiones, FPaises::Consulta);
    w->caja(Panel::Regiones, 0)->setText(QStringLiteral("*9A*"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(info(Panel::Regiones), QStringLiteral("1 Distritos"));
    EXPECT_EQ(w->caja(Panel::Paises, 1)->text(), QStringLiteral("Isla d'Ensayo"));
    EXPECT_EQ(info(Panel::Prefijos), QStringLiteral("1 Prefijos"));
}

TEST_F(VentanaPaises, ConsultasDeEjemplo)
{
    abre();
    consultaPais(QStringLiteral("EA*"));
    EXPECT_EQ(info(Panel::Paises), QStringLiteral("4 Paises"));
    EXPECT_EQ(w->caja(Panel::Paises, 1)->text(), QStringLiteral("SPAIN"));

    consultaPais(QStringLiteral(">"));
    EXPECT_EQ(info(Panel::Paises), QStringLiteral("0 Paises"));
    // With a criterion in the key box the query ends and the key loads the others.
    EXPECT_TRUE(w->OperacionPaises().isEmpty());
    EXPECT_EQ(info(Panel::Prefijos), QStringLiteral("0 Prefijos"));

    const int mayores = base().scalar(QStringLiteral("SELECT count(*) FROM Dxcc WHERE Dxcc > 'EA'")).toInt();
    consultaPais(QStringLiteral(">EA"));
    EXPECT_EQ(info(Panel::Paises), QString::number(mayores) + QStringLiteral(" Paises"));

    // Nothing found with an empty key box: the state and the criteria stay.
    pulsa(Panel::Paises, FPaises::Consulta);
    w->caja(Panel::Paises, 1)->setText(QStringLiteral("NINGUNO"));
    w->caja(Panel::Paises, 6)->setText(QStringLiteral("EU"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(w->OperacionPaises(), QStringLiteral("CONSULTAPAIS"));
    EXPECT_EQ(info(Panel::Paises), QStringLiteral("0 Paises"));
    EXPECT_EQ(w->caja(Panel::Paises, 1)->text(), QStringLiteral("NINGUNO"));
    EXPECT_TRUE(w->aceptar()->isEnabled());
    // Esc cancels: panels cleared and locked, focus on Busca of countries.
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(w->OperacionPaises().isEmpty());
    EXPECT_TRUE(w->caja(Panel::Paises, 1)->text().isEmpty());
    EXPECT_TRUE(info(Panel::Paises).isEmpty());
    EXPECT_EQ(foco(), w->boton(Panel::Paises, FPaises::Consulta));
    // Once idle, F12 and Esc do nothing.
    tecla(Qt::Key_F12);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(w->OperacionPaises().isEmpty());
    EXPECT_EQ(foco(), w->boton(Panel::Paises, FPaises::Consulta));
    // With a modifier held F12 does not accept.
    pulsa(Panel::Prefijos, FPaises::Consulta);
    w->caja(Panel::Prefijos, 0)->setText(QStringLiteral("AM"));
    tecla(Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(w->OperacionPaises(), QStringLiteral("CONSULTAPREFIJO"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(info(Panel::Prefijos), QStringLiteral("1 Prefijos"));
    EXPECT_EQ(w->caja(Panel::Paises, 0)->text(), QStringLiteral("EA"));
    EXPECT_EQ(info(Panel::Regiones),
              QString::number(base().scalar(QStringLiteral("SELECT count(*) FROM Regiones WHERE Dxcc = 'EA'")).toInt()) +
                  QStringLiteral(" Distritos"));
}

TEST_F(VentanaPaises, RecorridoMasAllaDeAmbosExtremos)
{
    abre();
    pulsa(Panel::Paises, FPaises::Siguiente);
    EXPECT_EQ(ui::pitidos(), 1);   // nothing to browse
    consultaPais(QStringLiteral("EA*"));
    const int prefijosEa = base().scalar(QStringLiteral("SELECT count(*) FROM Prefijos WHERE Dxcc = 'EA'")).toInt();
    EXPECT_EQ(info(Panel::Prefijos), QString::number(prefijosEa) + QStringLiteral(" Prefijos"));
    pulsa(Panel::Paises, FPaises::Anterior);
    EXPECT_EQ(ui::pitidos(), 2);
    EXPECT_EQ(w->caja(Panel::Paises, 0)->text(), QStringLiteral("EA"));
    for (const char *k : {"EA6", "EA8", "EA9"}) {
        pulsa(Panel::Paises, FPaises::Siguiente);
        EXPECT_EQ(w->caja(Panel::Paises, 0)->text(), QString::fromLatin1(k));
        // Each step loads the row's prefixes and districts.
        EXPECT_EQ(w->caja(Panel::Prefijos, 1)->text(), QString::fromLatin1(k));
    }
    EXPECT_EQ(info(Panel::Regiones), QStringLiteral("0 Distritos"));
    EXPECT_TRUE(w->caja(Panel::Regiones, 0)->text().isEmpty());
    pulsa(Panel::Paises, FPaises::Siguiente);
    EXPECT_EQ(ui::pitidos(), 3);
    EXPECT_EQ(w->caja(Panel::Paises, 0)->text(), QStringLiteral("EA9"));
    // Browsing the prefixes loads their country.
    pulsa(Panel::Prefijos, FPaises::Anterior);
    EXPECT_EQ(ui::pitidos(), 4);
    consultaPais(QStringLiteral("EA"));
    pulsa(Panel::Prefijos, FPaises::Siguiente);
    EXPECT_EQ(w->caja(Panel::Paises, 0)->text(), QStringLiteral("EA"));
    EXPECT_EQ(info(Panel::Paises), QStringLiteral("1 Paises"));
    EXPECT_TRUE(w->OperacionPaises().isEmpty());
}

TEST_F(VentanaPaises, ModificarBloqueaLaClave)
{
    abre();
    consultaPais(QStringLiteral("TU"));
    pulsa(Panel::Paises, FPaises::Modifica);
    EXPECT_EQ(w->OperacionPaises(), QStringLiteral("MODIFICAPAIS"));
    EXPECT_EQ(info(Panel::Paises), QStringLiteral("MODIFICAR pais"));
    EXPECT_EQ(foco(), w->caja(Panel::Paises, 1));
    EXPECT_TRUE(w->caja(Panel::Paises, 0)->bloqueoRaton());
    EXPECT_FALSE(w->caja(Panel::Paises, 1)->bloqueoRaton());
    EXPECT_TRUE(w->caja(Panel::Prefijos, 0)->text().isEmpty());
    // The Enter ring skips the key.
    w->caja(Panel::Paises, 6)->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), w->caja(Panel::Paises, 1));
    // A click on the locked key does not enter it.
    QTest::mouseClick(w->caja(Panel::Paises, 0), Qt::LeftButton);
    EXPECT_EQ(foco(), w->caja(Panel::Paises, 1));

    w->caja(Panel::Paises, 2)->setText(QStringLiteral("7.5"));
    tecla(Qt::Key_F12);
    EXPECT_TRUE(w->OperacionPaises().isEmpty());
    EXPECT_EQ(titulo(Panel::Paises), QStringLiteral("Pais MODIFICADO"));
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT Latitud FROM Dxcc WHERE Dxcc = 'TU'")).toString(),
              QStringLiteral("7,5"));
    pulsa(Panel::Paises, FPaises::Modifica);
    EXPECT_EQ(ui::pitidos(), 1);
}

struct CasoCheck {
    int caja;
    const char *texto;   // what the box gets
    const char *mensaje;
    const char *titulo;
    ui::Icono icono;
};

TEST_F(VentanaPaises, CadaComprobacionConSuMensajeYFoco)
{
    abre();
    const CasoCheck casos[] = {
        {4, "   ", "Este campo no se puede dejar en blanco", "VERIFICAR CAMPO", ui::Icono::Error},
        {2, "4O", "Error en FORMATO NUMERICO", "VERIFICAR NUMERO ", ui::Icono::Pregunta},
        {2, "90,1", "La Latitud debe estar entre los márgenes de -90 y +90 grados", "VERIFICAR LATITUD", ui::Icono::Error},
        {3, "180,5", "La Longitud debe estar entre los márgenes de -180 y +180 grados", "VERIFICAR LATITUD",
         ui::Icono::Error},
        {0, "EA", "El Prefijo Dxcc ya existe", "VERIFICAR PAIS", ui::Icono::Informacion},
        {0, "EB", "El Prefijo Dxcc ya existe como prefijo de otro pais", "VERIFICAR PAIS", ui::Icono::Informacion},
    };
    pulsa(Panel::Paises, FPaises::Alta);
    for (const CasoCheck &c : casos) {
        rellena(Panel::Paises, kNuevoPais);
        w->caja(Panel::Paises, c.caja)->setText(QString::fromUtf8(c.texto));
        w->caja(Panel::Paises, 5)->setFocus();
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        ASSERT_EQ(ui::avisosMostrados().size(), 1u) << c.mensaje;
        const ui::Aviso &a = ui::avisosMostrados().back();
        EXPECT_EQ(a.texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(a.titulo, QString::fromLatin1(c.titulo));
        EXPECT_EQ(a.icono, c.icono);
        EXPECT_EQ(a.botones, ui::Botones::Aceptar);
        EXPECT_EQ(foco(), w->caja(Panel::Paises, c.caja)) << c.mensaje;
        EXPECT_EQ(w->OperacionPaises(), QStringLiteral("ALTAPAIS"));
        EXPECT_TRUE(w->aceptar()->isEnabled());
    }
    tecla(Qt::Key_Escape);

    // Prefixes and districts.
    struct Otro {
        Panel panel;
        QStringList cajas;
        const char *mensaje;
        int caja;
    };
    const Otro otros[] = {
        {Panel::Prefijos, {QStringLiteral("AM"), QStringLiteral("EA")}, "El Prefijo ya está asignado", 0},
        {Panel::Prefijos, {QStringLiteral("QQ9"), QStringLiteral("QQ")}, "El Pais Dxcc al que se asigna el prefijo NO EXISTE", 1},
        {Panel::Prefijos, {QStringLiteral("QQ9"), QString()}, "Este campo no se puede dejar en blanco", 1},
        {Panel::Regiones,
         {QStringLiteral("QQ1*"), QStringLiteral("QQ"), QStringLiteral("Norte"), QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("EU")},
         "El Pais Dxcc al que se asigna el Distrito NO EXISTE", 1},
        {Panel::Regiones,
         {QStringLiteral("EA1*"), QStringLiteral("EA"), QStringLiteral("Norte"), QStringLiteral("1"), QStringLiteral("-181"),
          QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("EU")},
         "La Longitud debe estar entre los márgenes de -180 y +180 grados", 4},
    };
    for (const Otro &o : otros) {
        pulsa(o.panel, FPaises::Alta);
        rellena(o.panel, o.cajas);
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        EXPECT_EQ(ultimoAviso(), QString::fromUtf8(o.mensaje));
        EXPECT_EQ(foco(), w->caja(o.panel, o.caja)) << o.mensaje;
        tecla(Qt::Key_Escape);
    }
    // Modifying a prefix to a country that does not exist is refused too.
    pulsa(Panel::Prefijos, FPaises::Consulta);
    w->caja(Panel::Prefijos, 0)->setText(QStringLiteral("AM"));
    tecla(Qt::Key_F12);
    pulsa(Panel::Prefijos, FPaises::Modifica);
    w->caja(Panel::Prefijos, 1)->setText(QStringLiteral("QQ"));
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    EXPECT_EQ(ultimoAviso(), QStringLiteral("El Pais Dxcc al que se asigna el prefijo NO EXISTE"));
    EXPECT_EQ(w->OperacionPaises(), QStringLiteral("MODIFICAPREFIJO"));
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT Dxcc FROM Prefijos WHERE Prefijo = 'AM'")).toString(),
              QStringLiteral("EA"));
}

TEST_F(VentanaPaises, BorrarConNoYConSi)
{
    base().execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais) VALUES ('XX1', 'Isla')"));
    base().execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES ('XY9', 'XX1')"));
    abre();
    pulsa(Panel::Paises, FPaises::Borra);
    EXPECT_EQ(ui::pitidos(), 1);   // nothing on view

    consultaPais(QStringLiteral("XX1"));
    ui::respondeEnOrden({ui::Respuesta::No});
    pulsa(Panel::Paises, FPaises::Borra);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    const ui::Aviso &a = ui::avisosMostrados().back();
    EXPECT_EQ(a.texto, QStringLiteral(" ¿ De verdad quiere BORRAR este Pais "));
    EXPECT_EQ(a.titulo, QStringLiteral("Verificar borrado"));
    EXPECT_EQ(a.icono, ui::Icono::Error);
    EXPECT_EQ(a.botones, ui::Botones::SiNo);
    EXPECT_EQ(a.defecto, ui::Respuesta::Si);
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT count(*) FROM Dxcc WHERE Dxcc = 'XX1'")).toInt(), 1);
    // The panel is cleared whatever the answer; the info keeps the delete text.
    EXPECT_TRUE(w->caja(Panel::Paises, 0)->text().isEmpty());
    EXPECT_TRUE(w->caja(Panel::Prefijos, 0)->text().isEmpty());
    EXPECT_EQ(info(Panel::Paises), QStringLiteral("BORRAR pais"));
    EXPECT_TRUE(w->OperacionPaises().isEmpty());
    pulsa(Panel::Paises, FPaises::Borra);
    EXPECT_EQ(ui::pitidos(), 2);   // a new query is needed

    consultaPais(QStringLiteral("XX1"));
    pulsa(Panel::Paises, FPaises::Borra);   // the default answer: Yes
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT count(*) FROM Dxcc WHERE Dxcc = 'XX1'")).toInt(), 0);
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT count(*) FROM Prefijos WHERE Dxcc = 'XX1'")).toInt(), 1);
    // Its prefix is still found; its country panel then reads "0 Paises".
    pulsa(Panel::Prefijos, FPaises::Consulta);
    w->caja(Panel::Prefijos, 0)->setText(QStringLiteral("XY9"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(info(Panel::Prefijos), QStringLiteral("1 Prefijos"));
    EXPECT_EQ(info(Panel::Paises), QStringLiteral("0 Paises"));
}

TEST_F(VentanaPaises, FallosDeLaBaseSeAvisanYLaVentanaSigueEnSuEstado)
{
    abre();
    // The row shown is deleted elsewhere before the modify is accepted.
    consultaPais(QStringLiteral("TU"));
    pulsa(Panel::Paises, FPaises::Modifica);
    base().execute(QStringLiteral("DELETE FROM Dxcc WHERE Dxcc = 'TU'"));
    w->caja(Panel::Paises, 1)->setText(QStringLiteral("Otra"));
    tecla(Qt::Key_F12);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(w->OperacionPaises(), QStringLiteral("MODIFICAPAIS"));
    EXPECT_NE(titulo(Panel::Paises), QStringLiteral("Pais MODIFICADO"));
    tecla(Qt::Key_Escape);

    // Another program holds the file locked for writing: the add is refused
    // after the wait, reported, and can be accepted again once it is free.
    db::Database otro = base();
    otro.beginTrans();
    pulsa(Panel::Paises, FPaises::Alta);
    rellena(Panel::Paises, kNuevoPais);
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_TRUE(ultimoAviso().startsWith(QStringLiteral("No se ha podido completar"))) << ultimoAviso().toStdString();
    EXPECT_EQ(w->OperacionPaises(), QStringLiteral("ALTAPAIS"));
    otro.rollback();
    tecla(Qt::Key_F12);
    EXPECT_TRUE(w->OperacionPaises().isEmpty());
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT count(*) FROM Dxcc WHERE Dxcc = 'XX1'")).toInt(), 1);
}

TEST_F(VentanaPaises, PistasDeLosBotones)
{
    abre();
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(w->boton(Panel::Regiones, FPaises::Borra), &entra);
    EXPECT_EQ(w->msgBoton()->text(), QStringLiteral(" Pulsar para BORRAR el DISTRITO seleccionado  "));
    QApplication::sendEvent(w->salir(), &entra);
    EXPECT_EQ(w->msgBoton()->text(), QStringLiteral(" Pulsar volver a MENU inicial"));
    QApplication::sendEvent(w->aceptar(), &entra);   // no hint of its own
    EXPECT_EQ(w->msgBoton()->text(), QStringLiteral(" Pulsar volver a MENU inicial"));
    QTest::mouseMove(w->panel(Panel::Prefijos), QPoint(5, 5));
    QMouseEvent mueve(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->panel(Panel::Prefijos), &mueve);
    EXPECT_TRUE(w->msgBoton()->text().isEmpty());
    QApplication::sendEvent(w->boton(Panel::Paises, FPaises::Siguiente), &entra);
    EXPECT_EQ(w->msgBoton()->text(), QStringLiteral(" Pulsar para ver el siguiente PAIS de la lista seleccionada "));
}

TEST_F(VentanaPaises, SinBaseDePaisesNoAbreYLoDice)
{
    sesion.rutas.RutaPaises = sesion.rutas.fichero(QStringLiteral("NoEsta.Mdb"));
    EXPECT_EQ(geo::abreFPaises(shell::PeticionModulo{sesion, nullptr, {}}), nullptr);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_TRUE(ultimoAviso().startsWith(QStringLiteral("No se puede abrir la base de datos de Países.")));
    EXPECT_EQ(ui::avisosMostrados().back().icono, ui::Icono::Error);
}

} // namespace
