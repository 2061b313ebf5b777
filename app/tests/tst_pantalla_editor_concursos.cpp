// The contest editor on a real screen, new definitions typed one after the
// other in one session with clicks sent through the X server: each click on
// a box or option lands there, in the first definition and in the later ones.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "contestlists/ListProv.h"

#include "platform/db/Database.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <string>
#include <utility>

namespace editor_en_pantalla {
namespace {

using contestdefs::FConcursos;
using contestdefs::Opcion;
using pantalla::clicCasilla;
using pantalla::clicReal;
using pantalla::escribeReal;
using pantalla::teclaReal;

class EditorEnPantalla : public pantalla::VentanasEnPantalla {
protected:
    // A Boolean field of the stored definition `numero`.
    bool opcionGuardada(const char *campo, qint64 numero)
    {
        db::Database b = db::Database::open(sesion.rutas.RutaConcursos);
        return b.scalar(QStringLiteral("SELECT \"%1\" FROM Concursos WHERE NumeroOrden = ?").arg(QLatin1String(campo)),
                        {numero})
            .toBool();
    }
    QString textoGuardado(const char *campo, qint64 numero)
    {
        db::Database b = db::Database::open(sesion.rutas.RutaConcursos);
        return b.scalar(QStringLiteral("SELECT \"%1\" FROM Concursos WHERE NumeroOrden = ?").arg(QLatin1String(campo)),
                        {numero})
            .toString();
    }
};

// Three new definitions in one session, the first stored after its
// multiplier lists dialog was opened and left. In each: a click on Concurso,
// Modo, Manager, the date and time boxes and Multiplicador takes the focus
// there and the text typed next stays in that box; a multiplier option
// answers a click while the focus is still in Multiplicador, just typed
// "SI", and while it is in a box reached with Enter, and a click anywhere on
// it as well as on its square. Each definition is stored as typed.
TEST_F(EditorEnPantalla, CadaAltaDeLaSesionSigueAlRaton)
{
    arranca();
    auto *editor = qobject_cast<FConcursos *>(abreDelMenu(QStringLiteral("FConcursos")));
    ASSERT_NE(editor, nullptr);
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        teclaReal(QStringLiteral("F1"));
        ASSERT_EQ(editor->editor().ModoOperacion, QStringLiteral("ALTA"));
        const QString nombre = QStringLiteral("RATON %1").arg(vez);
        const std::pair<int, QString> cajas[] = {
            {contestdefs::pConcurso, nombre}, {3, QStringLiteral("CW")},          {4, QStringLiteral("EA4ZZ")},
            {5, QStringLiteral("16-12-2026")}, {6, QStringLiteral("00:00")},      {7, QStringLiteral("17-12-2026")},
            {8, QStringLiteral("23:59")},      {contestdefs::pUsaMultiplicadores, QStringLiteral("SI")}};
        for (const auto &[i, texto] : cajas) {
            clicReal(editor->caja(i));
            EXPECT_EQ(QApplication::focusWidget(), editor->caja(i)) << "el clic no lleva el foco a la caja " << i;
            teclaReal(QStringLiteral("ctrl+a"));
            escribeReal(texto);
        }
        // The focus still in Multiplicador, its "SI" not yet taken.
        clicCasilla(editor->opcion(Opcion::CadaPais));
        EXPECT_TRUE(editor->opcion(Opcion::CadaPais)->isChecked()) << "País no atiende al clic";
        // The focus in a box reached with Enter.
        clicReal(editor->caja(contestdefs::pRepetirEstacion));
        teclaReal(QStringLiteral("Return"));
        EXPECT_EQ(QApplication::focusWidget(), editor->caja(contestdefs::pHorasRepeticion));
        clicCasilla(editor->opcion(Opcion::ExcluirPais));
        EXPECT_TRUE(editor->opcion(Opcion::ExcluirPais)->isChecked()) << "Excluir alguno no atiende al clic";
        // Anywhere on an option, not only on its square.
        clicReal(editor->opcion(Opcion::PaisPorModo));
        EXPECT_TRUE(editor->opcion(Opcion::PaisPorModo)->isChecked()) << "x Modo no atiende al clic";
        for (const auto &[i, texto] : cajas)
            EXPECT_EQ(editor->caja(i)->text(), texto) << "caja " << i;
        if (vez == 1) {
            const bool visto = compuesto::conModal<contestlists::ListProv>(
                editor, [&] { clicReal(editor->boton(FConcursos::ConfMult)); },
                [&](contestlists::ListProv *d) {
                    const auto cierra = qScopeGuard([d] {
                        if (d->isVisible())
                            d->reject();
                    });
                    pruebas::esperaVentanaQuieta(d);
                    clicReal(d->boton(contestlists::RejillaListas::Aceptar));
                });
            EXPECT_TRUE(visto);
            pruebas::esperaVentanaQuieta(editor);
        }
        pruebas::capturaSiSePide(QStringLiteral("FConcursos-alta%1-").arg(vez) + sufijoPantalla());
        const qint64 numero = editor->caja(contestdefs::pNumeroOrden)->text().toLongLong();
        clicReal(editor->boton(FConcursos::Aceptar));
        ASSERT_TRUE(editor->editor().ModoOperacion.isEmpty()) << "la definición no se ha guardado";
        EXPECT_EQ(textoGuardado("Concurso", numero), nombre);
        EXPECT_EQ(textoGuardado("ModoTrabajo", numero), QStringLiteral("CW"));
        EXPECT_TRUE(opcionGuardada("CadaPais", numero));
        EXPECT_TRUE(opcionGuardada("ExcluirPais", numero));
        EXPECT_TRUE(opcionGuardada("PaisPorModo", numero));
    }
}

// A point of `marco`'s own background, next to its control `junto`.
QPoint fondoJunto(QWidget *marco, QWidget *junto)
{
    const QRect r = junto->geometry();
    for (int d = 1; d < 40; ++d)
        for (const QPoint p : {r.topLeft() - QPoint(d, 0), r.topLeft() - QPoint(0, d), r.bottomRight() + QPoint(d, 0),
                               r.bottomRight() + QPoint(0, d)})
            if (marco->rect().contains(p) && !marco->childAt(p))
                return p;
    return {};
}

// The hint line follows the pointer off a control: onto the background of
// a frame that empties it, of one with a hint of its own, of the window; a
// frame without a hint (the summary sheet's) leaves the control's.
TEST_F(EditorEnPantalla, LaLineaDeAyudaSigueAlRatonFueraDeLasCajas)
{
    arranca();
    auto *editor = qobject_cast<FConcursos *>(abreDelMenu(QStringLiteral("FConcursos")));
    ASSERT_NE(editor, nullptr);
    pruebas::esperaVentanaQuieta(editor);
    QLineEdit *linea = editor->msgBoton();
    auto *menu = editor->findChild<QWidget *>(QStringLiteral("FrameMenu"));
    const QString ayudaAltas = QStringLiteral(" Para dar de ALTA un nuevo CONCURSO");
    struct Caso {
        const char *marco;
        int caja;             // -1: the frame's button AltaReg
        bool guardaLaDeCaja;  // the control's hint stays
        const char *ayuda;
    };
    const Caso casos[] = {
        {"SSFrame2", contestdefs::pConcurso, false, ""},
        {"Frame3D3", contestdefs::pUsaMultiplicadores, false,
         "Para introducir los parámetros que configuran los Multiplicadores"},
        {"SSFrame5", 60, true, nullptr},
        {"FrameMenu", -1, false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.marco);
        auto *marco = editor->findChild<QWidget *>(QLatin1String(c.marco));
        ASSERT_NE(marco, nullptr);
        QWidget *control = c.caja < 0 ? static_cast<QWidget *>(editor->boton(FConcursos::AltaReg)) : editor->caja(c.caja);
        pantalla::apuntaReal(control);
        const QString propia = linea->text();
        EXPECT_FALSE(propia.isEmpty());
        const QPoint fondo = fondoJunto(marco, control);
        ASSERT_FALSE(fondo.isNull());
        pantalla::apuntaReal(marco, fondo);
        EXPECT_EQ(linea->text().toStdString(), (c.guardaLaDeCaja ? propia : QString::fromUtf8(c.ayuda)).toStdString());
    }
    // From a button onto the window's background, between its frames.
    pantalla::apuntaReal(editor->boton(FConcursos::AltaReg));
    ASSERT_EQ(linea->text(), ayudaAltas);
    QWidget *fondoVentana = menu->parentWidget();
    const QPoint encima = menu->geometry().topLeft() + QPoint(menu->width() / 2, -2);
    ASSERT_EQ(fondoVentana->childAt(encima), nullptr) << "no background above the buttons' frame";
    pantalla::apuntaReal(fondoVentana, encima);
    EXPECT_EQ(linea->text().toStdString(), "");
}

// The flags of the exchange and of the station's situation and category,
// with the names of their stored columns.
constexpr std::pair<int, const char *> kBanderas[] = {
    {35, "EnviaNumeral"},  {36, "EnviaLocator"},       {37, "EnviaLetras"},           {38, "EnviaPuntos"},
    {39, "RecibeNumeral"}, {40, "RecibeLocator"},      {41, "RecibeLetras"},          {42, "RecibePuntos"},
    {43, "RepetirEstacion"}, {47, "UsaMultiplicadores"}, {50, "SituacionFija"},      {51, "SituacionPortable"},
    {53, "SituacionMovil"}, {54, "CategoriaMonoOperador"}, {55, "CategoriaUnaBanda"}, {56, "CategoriaTodaBanda"},
    {57, "CategoriaMultiOperador"}, {58, "CategoriaUnTransmisor"}, {59, "CategoriaMultiTransmisor"}};

std::string banderasVistas(FConcursos *editor)
{
    std::string t;
    for (const auto &[i, campo] : kBanderas)
        t += campo + std::string("=") + editor->caja(i)->text().toStdString() + " ";
    return t;
}

// What the window shows when F12 stores a definition is what the row holds,
// whichever way the flags got there: a mobile station passed through with
// Enter in a modification and in a new edition (it stays mobile),
// multipliers turned on beside a locator exchange (they need received
// points, which exclude it) in a modification and in a new contest, a
// locator turned on in a new edition. The window then shows the stored row.
TEST_F(EditorEnPantalla, LoQueMuestraAlGuardarEsLoQueQuedaGuardado)
{
    arranca();
    auto *editor = qobject_cast<FConcursos *>(abreDelMenu(QStringLiteral("FConcursos")));
    ASSERT_NE(editor, nullptr);
    const auto guardadas = [&](qint64 numero) {
        db::Database b = db::Database::open(sesion.rutas.RutaConcursos);
        std::string t;
        for (const auto &[i, campo] : kBanderas)
            t += campo + std::string("=") +
                 b.scalar(QStringLiteral("SELECT \"%1\" FROM Concursos WHERE NumeroOrden = ?").arg(QLatin1String(campo)),
                          {numero})
                     .toString()
                     .toStdString() +
                 " ";
        return t;
    };
    const auto escribe = [&](int i, const char *t) {
        editor->caja(i)->setFocus();
        editor->caja(i)->selectAll();
        QTest::keyClicks(editor->caja(i), QLatin1String(t));
    };
    const auto nuevaEdicion = [&] {
        teclaReal(QStringLiteral("F8"));
        for (const auto &[i, t] : {std::pair{2, "2027"}, {5, "161227"}, {6, "0000"}, {7, "171227"}, {8, "2359"}})
            escribe(i, t);
    };
    const auto pasaConEnter = [&] {
        clicReal(editor->caja(contestdefs::pSeccionConcurso));
        for (int k = 0; k < 4; ++k)
            teclaReal(QStringLiteral("Return"));
    };
    const auto multiplicadoresConLocator = [&] {
        for (int i : {contestdefs::pEnviaLocator, contestdefs::pRecibeLocator, contestdefs::pUsaMultiplicadores})
            pantalla::dobleClicReal(editor->caja(i));
        clicCasilla(editor->opcion(Opcion::CadaPais));
    };
    struct Caso {
        const char *que;
        std::function<void()> prepara;
        bool movil;
    };
    // In this order: each case starts from the definition the one before it
    // stored, the multipliers of the modification off.
    const Caso casos[] = {
        {"alta de un móvil",
         [&] {
             tecleaConcurso(editor, QStringLiteral("MOVIL"));
             pantalla::dobleClicReal(editor->caja(contestdefs::pSituacionMovil));
         },
         true},
        {"modificación de un móvil pasando con Enter",
         [&] {
             teclaReal(QStringLiteral("F3"));
             pasaConEnter();
         },
         true},
        {"nueva edición de un móvil pasando con Enter",
         [&] {
             nuevaEdicion();
             pasaConEnter();
         },
         true},
        {"modificación con multiplicadores",
         [&] {
             teclaReal(QStringLiteral("F3"));
             multiplicadoresConLocator();
         },
         false},
        {"alta con multiplicadores",
         [&] {
             tecleaConcurso(editor, QStringLiteral("LOCATOR"));
             multiplicadoresConLocator();
         },
         false},
        {"nueva edición con locator",
         [&] {
             nuevaEdicion();
             for (int i : {contestdefs::pEnviaLocator, contestdefs::pRecibeLocator})
                 pantalla::dobleClicReal(editor->caja(i));
         },
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        c.prepara();
        const std::string vistas = banderasVistas(editor);
        const qint64 numero = editor->caja(contestdefs::pNumeroOrden)->text().toLongLong();
        teclaReal(QStringLiteral("F12"));
        ASSERT_TRUE(editor->editor().ModoOperacion.isEmpty()) << "no se ha guardado: " << avisosConTitulo().toStdString();
        EXPECT_EQ(guardadas(numero), vistas);
        EXPECT_EQ(banderasVistas(editor), vistas);
        if (c.movil)
            EXPECT_EQ(editor->caja(contestdefs::pSituacionMovil)->text(), QStringLiteral("SI"));
    }
}

// Boxes 38, 41 and 42 lead other controls whichever way they change: typed
// and left, double-clicked, or switched off by the locator exchange. Points
// sent off empty and lock "A Enviar" (on again, it takes its 1); received
// points off empty and lock the points per band, disable the special
// stations and take the multipliers and their options with them (a contest
// with multipliers receives points) and, with the letters received, the
// province and other-references options. A modification whose points sent
// were off gets "A Enviar" back when they are turned on. What the window
// shows is what F12 stores.
TEST_F(EditorEnPantalla, LasCajasQueMandanArrastranLoQueMandan)
{
    using contestdefs::pEnviaLocator;
    using contestdefs::pEnviaPuntos;
    using contestdefs::pPrimerosPuntos;
    using contestdefs::pPuntosAEnviar;
    using contestdefs::pRecibeLetras;
    using contestdefs::pRecibeLocator;
    using contestdefs::pRecibePuntos;
    using contestdefs::pUsaMultiplicadores;
    arranca();
    auto *editor = qobject_cast<FConcursos *>(abreDelMenu(QStringLiteral("FConcursos")));
    ASSERT_NE(editor, nullptr);
    const auto teclea = [&](int i, const char *t) {
        editor->caja(i)->setFocus();
        editor->caja(i)->selectAll();
        QTest::keyClicks(editor->caja(i), QLatin1String(t));
        QTest::keyClick(editor->caja(i), Qt::Key_Return);
    };
    // Multipliers on with the province option ticked (box 41 "SI" with it).
    const auto conProvincias = [&] {
        teclea(pUsaMultiplicadores, "SI");
        clicCasilla(editor->opcion(Opcion::CadaProv));
    };
    struct Caso {
        const char *que;
        bool modificacion;   // F3 on the definition the case before stored
        std::function<void()> cambia;
        const char *envia, *recibe, *letras, *multiplicadores;
    };
    const Caso casos[] = {
        {"puntos enviados tecleados NO", false, [&] { teclea(pEnviaPuntos, "NO"); }, "NO", "SI", "NO", "NO"},
        {"puntos enviados NO con doble clic", false, [&] { pantalla::dobleClicReal(editor->caja(pEnviaPuntos)); },
         "NO", "SI", "NO", "NO"},
        {"puntos enviados de nuevo SI en la modificación", true, [&] { teclea(pEnviaPuntos, "SI"); }, "SI", "SI",
         "NO", "NO"},
        {"locator recibido tecleado SI", false,
         [&] {
             conProvincias();
             teclea(pRecibeLocator, "SI");
         },
         "NO", "NO", "NO", "NO"},
        {"locator enviado SI con doble clic", false,
         [&] {
             conProvincias();
             pantalla::dobleClicReal(editor->caja(pEnviaLocator));
         },
         "NO", "NO", "NO", "NO"},
    };
    int vez = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        if (c.modificacion)
            pantalla::teclaAlFoco(Qt::Key_F3);
        else
            tecleaConcurso(editor, QStringLiteral("MANDAN %1").arg(++vez));
        c.cambia();
        const auto caja = [&](int i) { return editor->caja(i)->text().toStdString(); };
        EXPECT_EQ(caja(pEnviaPuntos), c.envia);
        EXPECT_EQ(caja(pRecibePuntos), c.recibe);
        EXPECT_EQ(caja(pRecibeLetras), c.letras);
        EXPECT_EQ(caja(pUsaMultiplicadores), c.multiplicadores);
        const bool envia = caja(pEnviaPuntos) == "SI", recibe = caja(pRecibePuntos) == "SI";
        EXPECT_EQ(caja(pPuntosAEnviar), envia ? "1" : "");
        EXPECT_EQ(editor->caja(pPuntosAEnviar)->isReadOnly(), !envia);
        for (int i : {int(pPrimerosPuntos), 78, 80}) {
            EXPECT_EQ(caja(i), recibe ? "1" : "") << "caja " << i;
            EXPECT_EQ(editor->caja(i)->isReadOnly(), !recibe) << "caja " << i;
        }
        EXPECT_EQ(editor->boton(FConcursos::Especiales)->isEnabled(), recibe);
        EXPECT_EQ(editor->opcion(Opcion::CadaProv)->isChecked(), false);
        EXPECT_EQ(editor->opcion(Opcion::CadaPais)->isEnabled(), c.multiplicadores == std::string("SI"));
        const qint64 numero = editor->caja(contestdefs::pNumeroOrden)->text().toLongLong();
        pantalla::teclaAlFoco(Qt::Key_F12);
        ASSERT_TRUE(editor->editor().ModoOperacion.isEmpty()) << "no se ha guardado: " << avisosConTitulo().toStdString();
        EXPECT_EQ(textoGuardado("EnviaPuntos", numero).toStdString(), c.envia);
        EXPECT_EQ(textoGuardado("RecibePuntos", numero).toStdString(), c.recibe);
        EXPECT_EQ(textoGuardado("UsaMultiplicadores", numero).toStdString(), c.multiplicadores);
        EXPECT_EQ(textoGuardado("PuntosAEnviar", numero).toStdString(), envia ? "1" : "0");
        EXPECT_EQ(textoGuardado("PuntosMismoCont1", numero).toStdString(), recibe ? "1" : "0");
        EXPECT_FALSE(opcionGuardada("CadaProv", numero));
    }
}

// The fixed letters a contest was stored with are the ones it shows: a first
// contest sending "ABC" (37 "SI", neither letters option chosen), stored
// with F12 and shown again with F2 and F12, reads "ABC" in box 45, and its
// log opens without asking for the letters.
TEST_F(EditorEnPantalla, LasLetrasGuardadasSonLasQueSeMuestran)
{
    arranca();
    auto *editor = editorConConcurso<contestdefs::FConcursos>(QStringLiteral("PRUEBA"), {});
    ASSERT_NE(editor, nullptr);
    if (editor->caja(contestdefs::pEnviaLetras)->text() != QLatin1String("SI"))
        pantalla::dobleClicReal(editor->caja(contestdefs::pEnviaLetras));
    ASSERT_EQ(editor->caja(contestdefs::pEnviaLetras)->text(), QStringLiteral("SI"));
    editor->caja(contestdefs::pLetrasEnviar)->setFocus();
    QTest::keyClicks(editor->caja(contestdefs::pLetrasEnviar), QStringLiteral("ABC"));
    editor->caja(1)->setFocus();
    ui::borraAvisos();
    teclaReal(QStringLiteral("F12"));
    ASSERT_EQ(db::Database::open(sesion.rutas.RutaConcursos)
                  .scalar(QStringLiteral("SELECT LetrasEnviar FROM Concursos WHERE Concurso = 'PRUEBA'"))
                  .toString(),
              QStringLiteral("ABC"));
    teclaReal(QStringLiteral("F2"));
    teclaReal(QStringLiteral("F12"));
    ASSERT_EQ(editor->caja(1)->text(), QStringLiteral("PRUEBA"));
    EXPECT_EQ(editor->caja(contestdefs::pLetrasEnviar)->text(), QStringLiteral("ABC"));
    ui::borraAvisos();
    auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
    EXPECT_NE(log, nullptr);
    for (const auto &a : ui::avisosMostrados())
        ADD_FAILURE() << a.texto.toStdString();
    if (log)
        log->close();
}

} // namespace
} // namespace editor_en_pantalla
