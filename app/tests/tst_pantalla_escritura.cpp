// What the record writers store of a QSO, through the three logging windows
// opened from the menu on a real screen: the country a callsign is given as
// its QSO is stored or modified is the one the stored row keeps.

#include "app/tests/IslaNueva.h"
#include "app/tests/VentanasEnPantalla.h"

#include "callsigns/AltaPais.h"
#include "contestdefs/Concurso.h"
#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "geo/FAltaPais.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "qso/VentanaRegistro.h"

#include "platform/db/Database.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QTest>

#include <functional>
#include <vector>

namespace {

using pantalla::teclaAlFoco;

class EscrituraEnPantalla : public pantalla::VentanasEnPantalla {
protected:
    EscrituraEnPantalla() { respondePorDefecto(); }

    static void escribe(QLineEdit *caja, const QString &texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, texto);
    }
    // F12 with the new country `dxcc` registered in the dialog it opens
    // (FAltaPais): island "ISLA dxcc" in Oceania, zones 31 and 61. False when
    // no dialog opened.
    static bool graba(QWidget *ventana, const QString &dxcc)
    {
        return compuesto::conModal<geo::FAltaPais>(ventana, [] { teclaAlFoco(Qt::Key_F12); },
                                                   [&](geo::FAltaPais *d) { pantalla::registraIsla(d, dxcc); });
    }
    db::Database libro() { return db::Database::open(sesion.rutas.RutaLibro); }
    // The named columns of the last QSO of `indicativo`, joined by blanks
    // ("NULL" for a Null); "(ninguno)" without one.
    std::string qso(const QString &indicativo, const QString &columnas)
    {
        const auto f = libro().rows(QStringLiteral("SELECT %1 FROM LibroGuardia WHERE Indicativo = ? "
                                                   "ORDER BY NumeroQso DESC LIMIT 1")
                                        .arg(columnas),
                                    {indicativo});
        if (f.empty())
            return "(ninguno)";
        QStringList r;
        for (const QVariant &v : f.front())
            r << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        return r.join(QLatin1Char(' ')).toStdString();
    }
};

// A callsign of a country the countries file does not hold, stored new and
// given to a stored QSO (F3), in the log book, the nets window and a contest
// that counts each country once: F12 asks for the country, the operator
// registers it, and the row keeps its code, continent and zones (not the
// empty panel it had before). In the contest the line is scored and measured
// with it: the country is its multiplier, counted once, and the distance is
// the country's.
TEST_F(EscrituraEnPantalla, PaisDadoDeAltaAlGrabarQuedaEnElQso)
{
    arranca();
    contestlog::FLogConcurso *log = nullptr;
    struct Ventana {
        const char *nombre;
        std::function<qso::VentanaRegistro *()> abre;
        // A new QSO of the callsign, up to the point where F12 stores it.
        std::function<void(qso::VentanaRegistro &, const QString &)> nuevo;
        // The window's last stored QSO opened for modifying (F3), its
        // callsign replaced and entered, up to F12.
        std::function<void(qso::VentanaRegistro &, const QString &)> modifica;
    };
    const std::vector<Ventana> ventanas{
        {"libro de guardia", [&] { return qobject_cast<qso::VentanaRegistro *>(abreDelMenu(QStringLiteral("FLibroG"))); },
         [](qso::VentanaRegistro &v, const QString &indicativo) {
             teclaAlFoco(Qt::Key_Escape);
             teclaAlFoco(Qt::Key_F1);
             escribe(v.text1(4), indicativo);
             teclaAlFoco(Qt::Key_Return);
         },
         [this](qso::VentanaRegistro &v, const QString &indicativo) {
             const QString ultimo = libro().scalar(QStringLiteral("SELECT MAX(NumeroQso) FROM LibroGuardia")).toString();
             teclaAlFoco(Qt::Key_Escape);
             teclaAlFoco(Qt::Key_F2);
             escribe(v.text1(0), ultimo);
             teclaAlFoco(Qt::Key_F12);
             teclaAlFoco(Qt::Key_F3);
             escribe(v.text1(4), indicativo);
             teclaAlFoco(Qt::Key_Return);
         }},
        {"redes", [&] { return qobject_cast<qso::VentanaRegistro *>(abreDelMenu(QStringLiteral("FQsos"))); },
         [](qso::VentanaRegistro &v, const QString &indicativo) {
             auto &r = static_cast<nets::FQsos &>(v);
             escribe(r.celdaActual(QStringLiteral("Indicativo")), indicativo);
             teclaAlFoco(Qt::Key_Return);
         },
         [](qso::VentanaRegistro &v, const QString &indicativo) {
             teclaAlFoco(Qt::Key_Up);   // from the new line onto the stored one
             teclaAlFoco(Qt::Key_F3);
             escribe(v.text1(4), indicativo);
             teclaAlFoco(Qt::Key_Return);
         }},
        {"concurso",
         [&]() -> qso::VentanaRegistro * {
             auto *editor = editorConConcurso<contestdefs::FConcursos>(
                 QStringLiteral("PAISES"), {{contestdefs::pRecibeNumeral, "NO"}, {contestdefs::pUsaMultiplicadores, "SI"}});
             if (!editor)
                 return nullptr;
             if (!editor->opcion(contestdefs::Opcion::CadaPais)->isChecked())
                 editor->opcion(contestdefs::Opcion::CadaPais)->click();
             editor->caja(1)->setFocus();
             teclaAlFoco(Qt::Key_F12);
             return log = ampliaConcurso<contestlog::FLogConcurso>(editor);
         },
         [](qso::VentanaRegistro &v, const QString &indicativo) {
             auto &l = static_cast<contestlog::FLogConcurso &>(v);
             aLineaNueva(l, [] { teclaAlFoco(Qt::Key_Down); });
             escribe(l.celdaActual(QStringLiteral("Indicativo")), indicativo);
             teclaAlFoco(Qt::Key_Return);
             l.celdaActual(QStringLiteral("RsEnviado"))->setFocus();
         },
         [](qso::VentanaRegistro &v, const QString &indicativo) {
             auto &l = static_cast<contestlog::FLogConcurso &>(v);
             teclaAlFoco(Qt::Key_Escape);   // off the new line, onto the stored one
             teclaAlFoco(Qt::Key_F3);
             escribe(l.celdaActual(QStringLiteral("Indicativo")), indicativo);
             teclaAlFoco(Qt::Key_Return);
             l.celdaActual(QStringLiteral("RsEnviado"))->setFocus();
         }},
    };
    int pais = 3;
    for (const Ventana &w : ventanas) {
        qso::VentanaRegistro *v = w.abre();
        ASSERT_NE(v, nullptr) << w.nombre;
        for (const bool modificado : {false, true}) {
            const QString dxcc = QStringLiteral("Q%1").arg(pais++);
            const QString indicativo = dxcc + QStringLiteral("AAA");
            SCOPED_TRACE(std::string(w.nombre) + (modificado ? " modificado" : " nuevo"));
            if (modificado) {
                w.nuevo(*v, QStringLiteral("F2ABC"));
                teclaAlFoco(Qt::Key_F12);
                ASSERT_EQ(qso(QStringLiteral("F2ABC"), QStringLiteral("Dxcc")), "F");
                w.modifica(*v, indicativo);
            } else {
                w.nuevo(*v, indicativo);
            }
            ASSERT_TRUE(graba(v, dxcc)) << "F12 no pregunta el país de " << indicativo.toStdString();
            EXPECT_EQ(qso(indicativo, QStringLiteral("Dxcc, Continente, Waz, Itu")), dxcc.toStdString() + " OC 31 61");
            if (v != log)
                continue;
            // The line's score and distance are the registered country's.
            EXPECT_EQ(qso(indicativo, QStringLiteral("MultPais, Multiplicador")), dxcc.toStdString() + " 1");
            EXPECT_GT(QString::fromStdString(qso(indicativo, QStringLiteral("KmDistancia"))).toDouble(), 1000.0)
                << "la distancia al país dado de alta";
            if (modificado)
                continue;
            // A second QSO of that country adds no multiplier.
            const QString otro = dxcc + QStringLiteral("AAB");
            w.nuevo(*v, otro);
            teclaAlFoco(Qt::Key_F12);
            EXPECT_EQ(qso(otro, QStringLiteral("Dxcc, Multiplicador")), dxcc.toStdString() + " 0");
        }
        v->close();   // the menu comes back for the next window
        QApplication::processEvents();
    }
}

// A QSO given up in its record panel leaves nothing for the next one: its
// notes typed, the panel closed with Esc (the nets window goes back to its
// line with the callsign still typed; the log book to its idle state), a
// different callsign entered and stored: the stored QSO has no notes.
TEST_F(EscrituraEnPantalla, LoTecleadoEnUnQsoCanceladoNoPasaAlSiguiente)
{
    arranca();
    struct Caso {
        const char *nombre;
        const char *ventana;
        const char *cancelado, *siguiente;
        // From the window as it opens to the record panel of `indicativo`.
        std::function<void(qso::VentanaRegistro &, const QString &)> abre;
        // From the cancelled panel to the record panel of `indicativo`.
        std::function<void(qso::VentanaRegistro &, const QString &)> otro;
    };
    const auto alta = [](qso::VentanaRegistro &v, const QString &indicativo) {
        teclaAlFoco(Qt::Key_F1);
        escribe(v.text1(4), indicativo);
        teclaAlFoco(Qt::Key_Return);
    };
    const auto linea = [](qso::VentanaRegistro &v, const QString &indicativo) {
        escribe(static_cast<nets::FQsos &>(v).celdaActual(QStringLiteral("Indicativo")), indicativo);
        teclaAlFoco(Qt::Key_Return);
    };
    const Caso casos[] = {
        {"libro de guardia", "FLibroG", "EA4ABC", "F2ABC", [&](qso::VentanaRegistro &v, const QString &i) { teclaAlFoco(Qt::Key_Escape); alta(v, i); }, alta},
        {"redes", "FQsos", "EA4ABD", "F2ABD", linea, linea},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto *v = qobject_cast<qso::VentanaRegistro *>(abreDelMenu(QLatin1String(c.ventana)));
        ASSERT_NE(v, nullptr);
        c.abre(*v, QLatin1String(c.cancelado));
        ASSERT_TRUE(v->text1(31)->isVisible());
        escribe(v->text1(31), QStringLiteral("NOTA DE OTRO"));
        teclaAlFoco(Qt::Key_Escape);
        EXPECT_EQ(qso(QLatin1String(c.cancelado), QStringLiteral("Notas")), "(ninguno)");
        c.otro(*v, QLatin1String(c.siguiente));
        EXPECT_TRUE(v->text1(31)->text().isEmpty()) << v->text1(31)->text().toStdString();
        teclaAlFoco(Qt::Key_F12);
        EXPECT_EQ(qso(QLatin1String(c.siguiente), QStringLiteral("IFNULL(Notas, '')")), "");
        v->close();
        QApplication::processEvents();
    }
}

} // namespace
