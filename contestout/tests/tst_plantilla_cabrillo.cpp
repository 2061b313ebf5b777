// The Cabrillo dialog's rules without its widgets: the lists, the automatic
// columns of the QSO: line and the off-time checks.

#include "contestout/PlantillaCabrillo.h"

#include <gtest/gtest.h>

using namespace contestout;

namespace {

// Flattens the columns into one string, with "-" for an element that has no column, so that each
// case is one readable literal and a failure prints the whole side.
QString texto(const std::array<std::optional<int>, kElementos> &c)
{
    QStringList r;
    for (const auto &v : c)
        r << (v ? QString::number(*v) : QStringLiteral("-"));
    return r.join(QStringLiteral(", "));
}

} // namespace

TEST(PlantillaCabrillo, ColumnasAutomaticas)
{
    struct Caso {
        std::array<bool, kElementos> marcados;   // same on both sides
        const char *enviadas, *recibidas;
    };
    // The rows pin the room each marked element takes before the next one: 14, 4, 5, 7 and 7
    // columns. An unmarked element takes none, and the received side carries on where the sent
    // side ends. In the third row 31 + 14 = 45, 45 + 4 = 49, and 49 + 7 = 56 starts the received
    // side.
    const Caso casos[] = {
        {{true, false, false, false, false}, "31, -, -, -, -", "45, -, -, -, -"},
        {{true, true, true, false, false}, "31, 45, 49, -, -", "54, 68, 72, -, -"},
        {{true, true, false, true, false}, "31, 45, -, 49, -", "56, 70, -, 74, -"},
        {{true, true, true, false, true}, "31, 45, 49, -, 54", "61, 75, 79, -, 84"},
        {{true, true, true, true, true}, "31, 45, 49, 54, 61", "68, 82, 86, 91, 98"},
    };
    for (const Caso &c : casos) {
        const ColumnasLinea l = ColumnasAutomaticas(c.marcados, c.marcados);
        EXPECT_EQ(texto(l.enviadas), QLatin1String(c.enviadas));
        EXPECT_EQ(texto(l.recibidas), QLatin1String(c.recibidas));
    }
    // Letters received only: the worked call follows the own call.
    const ColumnasLinea l = ColumnasAutomaticas({true, false, false, false, false}, {true, false, false, true, false});
    // The own call alone ends at 31 + 14 = 45; the fourth element, marked on this side only, then
    // follows the worked call at 45 + 14 = 59.
    EXPECT_EQ(texto(l.recibidas), QStringLiteral("45, -, -, 59, -"));
}

TEST(PlantillaCabrillo, ComprobacionDeOffTime)
{
    struct Caso {
        const char *nombre;
        std::array<QString, 3> inicios, finales;
        const char *mensaje;   // empty: passes
        // Counts from 1. In the rows that pass, this and enFinal are fillers that the loop doesn't
        // compare.
        int periodo;
        bool enFinal;
    };
    const QString bien = QStringLiteral("2008-03-01 1000");
    using T3 = std::array<QString, 3>;
    // Left null, it stands for an end that was not filled in. A period with both ends empty is
    // skipped without ending the scan, as the last row shows with its empty second period.
    const QString x;
    const std::vector<Caso> casos{
        {"vacíos", T3{}, T3{}, "", 0, false},
        {"periodo correcto", T3{bien, x, x}, T3{bien, x, x}, "", 0, false},
        {"falta el final", T3{bien, x, x}, T3{}, "Falta el OffTime final", 1, true},
        {"falta el inicial", T3{}, T3{x, bien, x}, "Falta el OffTime inicial", 2, false},
        {"sin blanco", T3{QStringLiteral("2008-03-011000"), x, x}, T3{bien, x, x},
         "Hay que dejar un espacio en blanco entre la fecha y la Hora", 1, false},
        {"dos blancos", T3{QStringLiteral("2008-03-01  1000"), x, x}, T3{bien, x, x},
         "Hora incorrecta. El formato debe ser hhmm", 1, false},
        {"mes de una cifra", T3{QStringLiteral("2008-3-01 1000"), x, x}, T3{bien, x, x},
         "Fecha incorrecta. El formato debe ser yyyy-mm-dd", 1, false},
        {"fecha imposible en el final", T3{bien, x, x}, T3{QStringLiteral("2008-02-30 1000"), x, x},
         "Fecha incorrecta. El formato debe ser yyyy-mm-dd", 1, true},
        {"blancos cuentan como texto", T3{QStringLiteral("   "), x, x}, T3{bien, x, x},
         "Fecha incorrecta. El formato debe ser yyyy-mm-dd", 1, false},
        {"el tercero también", T3{bien, x, QStringLiteral("x")}, T3{bien, x, bien},
         "Hay que dejar un espacio en blanco entre la fecha y la Hora", 3, false},
    };
    for (const Caso &c : casos) {
        // Adds the row's name to a failure inside this pass of the loop.
        SCOPED_TRACE(c.nombre);
        int periodo = 0;
        const auto r = VerificaOffTime(c.inicios, c.finales, &periodo);
        if (!*c.mensaje) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        // ASSERT rather than EXPECT: the lines below dereference r, so the test must stop here if
        // it is empty.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->mensaje, QLatin1String(c.mensaje));
        EXPECT_EQ(periodo, c.periodo);
        EXPECT_EQ(r->enFinal, c.enFinal);
    }
}

TEST(PlantillaCabrillo, ListasYColumnas)
{
    EXPECT_EQ(TiposConcursoCabrillo().size(), 32);
    EXPECT_EQ(TiposConcursoCabrillo().first(), QStringLiteral("OTRO"));
    EXPECT_EQ(TiposConcursoCabrillo().last(), QStringLiteral("TARA-RTTY"));
    EXPECT_EQ(ListasCabrillo20().categoria.filas.value(2), QStringLiteral("SINGLE-OP EXPERT"));
    // elegida is an index into filas. value() gives an empty string when out of range, so a list
    // that is too short fails the comparison instead of stopping the program.
    EXPECT_EQ(ListasCabrillo20().modo.filas.value(ListasCabrillo20().modo.elegida), QStringLiteral("SSB"));
    EXPECT_EQ(ListasCabrillo30().modo.filas.value(1), QStringLiteral("SSB"));
    EXPECT_FALSE(ListasCabrillo30().categoria.filas.contains(QStringLiteral("No Aplicable")));
    bool modo = false;
    EXPECT_EQ(OverlayDeTipo(QStringLiteral("CQ-WPX-CW"), &modo).size(), 4);
    EXPECT_TRUE(modo);
    // modo is still true from the call before, so this also proves that the function writes false.
    EXPECT_EQ(OverlayDeTipo(QStringLiteral("CQ-WPX-SSB"), &modo).last(), QStringLiteral("No aplicable"));
    EXPECT_FALSE(modo);
    // The comparison is case-sensitive: this spelling differs from the "No aplicable" that ends
    // the previous list. The flag argument may be left out.
    EXPECT_EQ(OverlayDeTipo(QStringLiteral("NEQP")), QStringList{QStringLiteral("No Aplicable")});
    // Both ends of 0 to 200 are accepted, and blanks around the number are ignored; an empty text,
    // a sign or a decimal gives no column.
    for (const auto &[t, v] : std::vector<std::pair<const char *, std::optional<int>>>{
             {"0", 0}, {"200", 200}, {" 45 ", 45}, {"201", std::nullopt}, {"-1", std::nullopt}, {"4.5", std::nullopt},
             {"70000", std::nullopt}, {"", std::nullopt}})
        EXPECT_EQ(ColumnaValida(QLatin1String(t)), v) << t;
}
