// The editor's rules without widgets: boxes, double clicks, Enter and the
// arrows, the exchange and station interlocks, the multiplier and points
// options, and the 19 checks of a definition before it is stored.

#include "FixturaConcursos.h"

using namespace pruebasconcursos;
using O = Opcion;

namespace {

// Drives EditorConcurso with no window, through the calls a window would make. Its state is the
// text of the boxes plus the locks, ticks and enabled flags. Writing to ed.caja sets off nothing,
// so the tests put a box in a given state and then call dobleClic, salida or fijaOpcion to run the
// reactions. A new definition starts with iniciaAlta and a stored one with MuestraConcurso
// followed by iniciaModificacion. Both end in reune, which returns a Concurso, or else nothing,
// with one notice and the focus on the culprit.
class Editor : public FixturaConcursos {
public:
    EditorConcurso ed;
    void SetUp() override { ed.iniciaAlta(0, QStringLiteral("IN80DK"), QStringLiteral("2026")); }
    QString c(int i) const { return ed.caja[size_t(i)]; }
    bool marcada(O o) const { return ed.m(o); }
    bool activa(O o) const { return ed.activa[size_t(o)]; }
    // A stored definition with fields as given, shown and then opened for modification.
    void muestra(const std::function<void(Concurso &)> &cambia)
    {
        // nuevo works on an editor of its own here, so ed sees the definition only through
        // MuestraConcurso.
        Concurso d = nuevo(QStringLiteral("URE-HF"), QStringLiteral("2026"));
        // The changes come after reune, so a test can show values that never passed the editor's
        // checks.
        cambia(d);
        // SetUp left the editor in the middle of an addition; a definition is shown with no
        // operation under way.
        ed.ModoOperacion.clear();
        ed.MuestraConcurso(d);
        ed.BloqueaCamposConcurso(true);
    }
};

} // namespace

TEST_F(Editor, NuevoConcursoTraeSusValoresPorDefecto)
{
    // The number is the last one used, 0 in SetUp, plus one.
    EXPECT_EQ(c(pNumeroOrden), "1");
    EXPECT_EQ(c(pEdicion), "2026");
    EXPECT_EQ(c(pLocatorConcurso), "IN80DK");
    EXPECT_EQ(c(pSeccionConcurso), "BAJA POTENCIA (100 W)");
    QStringList bandas;
    for (int i = 0; i < 14; ++i)
        bandas << c(pPrimeraBanda + i);
    // A band that is off starts as an empty text, not "NO". Of the 14, those at offsets 1, 2, 4, 6
    // and 8 are on.
    EXPECT_EQ(bandas.join(','), ",SI,SI,,SI,,SI,,SI,,,,,");
    EXPECT_EQ(c(27), "SI");
    EXPECT_EQ(c(pPuntosAEnviar), "1");
    for (int i = pPrimerosPuntos; i <= 78; ++i)
        EXPECT_EQ(c(i), "1");
    EXPECT_TRUE(ed.bloqueada[pNumeroOrden]);
    EXPECT_FALSE(ed.bloqueada[pConcurso]);
    EXPECT_TRUE(activa(O::GestionManualPuntos));
    EXPECT_FALSE(marcada(O::GestionManualPuntos));
    EXPECT_TRUE(ed.especialesActivo);
    EXPECT_FALSE(activa(O::CadaPais));   // box 47 "NO": multipliers off
    EXPECT_EQ(ed.foco, (Foco{Foco::Tipo::Caja, pConcurso}));
}

TEST_F(Editor, EnterYFlechas)
{
    struct Caso {
        int desde;
        QString caja51;
        int primer;
        bool arriba;
        int enter, flecha;
    };
    // Enter goes forward even in the rows where the arrow goes up. The value of caja51 decides
    // whether pPrefijoPortable is a stop: with "SI" it follows pSituacionPortable, and with "NO"
    // it is skipped in both directions.
    for (const Caso &k : std::vector<Caso>{
             {pSituacionPortable, "NO", 1, false, pSituacionMovil, pSituacionMovil},
             {pSituacionPortable, "SI", 1, false, pPrefijoPortable, pPrefijoPortable},
             {pHastaHora, "SI", 1, false, pEnviaNumeral, pEnviaNumeral},
             {pPuntosMismoPais, "SI", 1, false, 1, 1},
             {pPuntosMismoPais, "SI", 2, false, 2, 2},
             {pEnviaNumeral, "SI", 1, true, 36, pHastaHora},
             {pSituacionMovil, "NO", 1, true, 54, pSituacionPortable},
             {2, "SI", 2, true, 3, pPuntosMismoPais},
             {2, "SI", 1, true, 3, 1},
             {1, "SI", 1, true, 2, pPuntosMismoPais},
         }) {
        ed.caja[pSituacionPortable] = k.caja51;
        // The boxes form a ring that starts here. From pPuntosMismoPais the next box is 1 or 2
        // according to this value, and going up from box 2 leads to 1 when the ring starts at 1,
        // but back to pPuntosMismoPais when it starts at 2.
        ed.PrimerCampoEdicion = k.primer;
        EXPECT_EQ(ed.siguienteCaja(k.desde), k.enter) << k.desde;
        EXPECT_EQ(ed.flecha(k.desde, k.arriba), k.flecha) << k.desde;
    }
}

TEST_F(Editor, DobleClicAlternaSoloLasCajasSiNo)
{
    ed.caja[pHorasRepeticion] = QStringLiteral("12:00");
    ed.dobleClic(pHorasRepeticion);
    ed.dobleClic(pLetrasEnviar);
    EXPECT_EQ(c(pHorasRepeticion), "12:00");
    EXPECT_EQ(c(pLetrasEnviar), "");
    ed.dobleClic(pPrefijoPortable);   // locked while fixed? no: the new definition unlocks every box
    EXPECT_EQ(c(pPrefijoPortable), "");
    // The same box ignored the click while it was empty and answers it once it holds "SI": the
    // text decides.
    ed.caja[pPrefijoPortable] = QStringLiteral("SI");
    ed.dobleClic(pPrefijoPortable);
    EXPECT_EQ(c(pPrefijoPortable), "NO");
    ed.dobleClic(pEnviaNumeral);
    EXPECT_EQ(c(pEnviaNumeral), "NO");
    // A locked box ignores it.
    ed.BloqueaCamposConcurso(true);
    // Unlocked, this click would turn "NO" back into "SI", so the unchanged text shows that the
    // lock stops it.
    ed.dobleClic(pEnviaNumeral);
    EXPECT_EQ(c(pEnviaNumeral), "NO");
}

TEST_F(Editor, InterbloqueosDelIntercambioYLaSituacion)
{
    // Both locator boxes start from a known "NO", so that the click below turns the first to "SI"
    // and sets off the interlock.
    ed.caja[pRecibeLocator] = QStringLiteral("NO");
    ed.caja[pEnviaLocator] = QStringLiteral("NO");
    ed.dobleClic(pEnviaLocator);   // own locator sent
    EXPECT_EQ(c(pEnviaLocator), "SI");
    for (int i : {37, 38, 41, 42})
        EXPECT_EQ(c(i), "NO") << i;
    EXPECT_EQ(c(pRecibeLocator), "NO");
    ed.dobleClic(pRecibeLocator);
    EXPECT_EQ(c(pEnviaLocator), "SI");   // 40 leaves 36 alone
    // Sending the locator had left pEnviaPuntos at "NO", so this click makes it "SI". That clears
    // both locator boxes, the received one included.
    ed.dobleClic(pEnviaPuntos);
    EXPECT_EQ(c(pEnviaLocator), "NO");
    EXPECT_EQ(c(pRecibeLocator), "NO");

    ed.caja[pPrefijoPortable] = QStringLiteral("EA4");
    // The three station boxes act as one choice, so turning one off has to pick another: fixed
    // gives way to portable, and portable to fixed.
    ed.dobleClic(pSituacionFija);   // SI -> NO: portable
    EXPECT_EQ(c(pSituacionPortable), "SI");
    EXPECT_EQ(c(pSituacionMovil), "NO");
    EXPECT_FALSE(ed.bloqueada[pPrefijoPortable]);
    ed.dobleClic(pSituacionPortable);   // SI -> NO: fixed again, prefix locked but kept
    EXPECT_EQ(c(pSituacionFija), "SI");
    EXPECT_TRUE(ed.bloqueada[pPrefijoPortable]);
    EXPECT_EQ(c(pPrefijoPortable), "EA4");
    // Fixed only locks the prefix and keeps "EA4" for a return to portable, whereas mobile
    // discards it.
    ed.dobleClic(pSituacionMovil);   // NO -> SI: mobile empties the prefix
    EXPECT_EQ(c(pSituacionFija), "NO");
    EXPECT_EQ(c(pPrefijoPortable), "");
    // Each pair holds opposite answers. The click goes to the first box and the second must flip
    // with it: if 57 held "SI", it ends as "NO" and 54 as "SI".
    for (auto [a, b] : {std::pair{54, 57}, std::pair{55, 56}, std::pair{58, 59}}) {
        const QString antes = c(b);
        ed.dobleClic(a);
        EXPECT_EQ(c(b), antes == "SI" ? "NO" : "SI") << a;
        EXPECT_NE(c(a), c(b));
    }
    // During a new edition the interlocks run as in every edit, so that the
    // store keeps what the boxes show.
    ed.NuevaEdicionEnCurso = true;
    // Both boxes are written directly to set up the conflict that the click then has to resolve.
    ed.caja[pEnviaLocator] = QStringLiteral("NO");
    ed.caja[pEnviaPuntos] = QStringLiteral("SI");
    ed.dobleClic(pEnviaLocator);
    EXPECT_EQ(c(pEnviaPuntos), "NO");
    // Leaving a box as it was entered changes nothing else: a mobile
    // station passed through with Enter stays mobile.
    ed.NuevaEdicionEnCurso = false;
    ed.caja[pSituacionFija] = QStringLiteral("NO");
    ed.caja[pSituacionPortable] = QStringLiteral("NO");
    ed.caja[pSituacionMovil] = QStringLiteral("SI");
    // The text on entry is what salida compares with. Without that, the "NO" found in
    // pSituacionFija would select portable and drop mobile.
    ed.entrada(pSituacionFija);
    ed.salida(pSituacionFija);
    EXPECT_EQ(c(pSituacionPortable), "NO");
    EXPECT_EQ(c(pSituacionMovil), "SI");
}

TEST_F(Editor, OpcionesDeMultiplicador)
{
    ed.caja[pUsaMultiplicadores] = QStringLiteral("NO");
    ed.caja[pRecibePuntos] = QStringLiteral("NO");
    // The two "NO" above were only written; leaving the box is what empties and locks the points
    // table.
    ed.salida(pRecibePuntos);
    EXPECT_TRUE(ed.bloqueada[61]);
    EXPECT_EQ(c(61), "");
    // 47 "SI" forces 42 "SI" and the points table comes back with "1".
    ed.dobleClic(pUsaMultiplicadores);
    EXPECT_EQ(c(pRecibePuntos), "SI");
    EXPECT_EQ(c(61), "1");
    EXPECT_FALSE(ed.bloqueada[80]);
    EXPECT_TRUE(ed.especialesActivo);
    EXPECT_TRUE(activa(O::CadaPais));
    EXPECT_TRUE(activa(O::GestionManualMult));
    // Having multipliers on is not enough for the advanced lists. None is ticked yet, Otros alone
    // leaves this false, and CadaProv makes it true.
    EXPECT_FALSE(ed.confMultActivo);
    EXPECT_EQ(ed.rotuloCadaBanda, "x Banda");

    // Only Otros: "+" captions, no advanced lists.
    ed.fijaOpcion(O::Otros, true);
    EXPECT_EQ(c(pRecibeLetras), "SI");
    EXPECT_EQ(ed.rotuloCadaBanda, "+ Banda");
    EXPECT_EQ(ed.rotuloCadaDia, "+ Dia");
    EXPECT_FALSE(ed.confMultActivo);
    // CadaProv drops Otros; its variants and exclusion become available.
    ed.fijaOpcion(O::OtrosPorBanda, true);
    ed.fijaOpcion(O::CadaProv, true);
    EXPECT_FALSE(marcada(O::Otros));
    EXPECT_FALSE(marcada(O::OtrosPorBanda));
    EXPECT_TRUE(ed.confMultActivo);
    EXPECT_TRUE(activa(O::ExcluirProv));
    // Both variants are ticked before the whole-log checks, so that each check can be seen to
    // remove the variant of its own kind.
    ed.fijaOpcion(O::ProvPorBanda, true);
    ed.fijaOpcion(O::ProvPorDia, true);
    ed.fijaOpcion(O::CadaDia, true);   // drops the per-day variants
    EXPECT_FALSE(marcada(O::ProvPorDia));
    ed.fijaOpcion(O::CadaBanda, true);   // drops the per-band variants
    EXPECT_FALSE(marcada(O::ProvPorBanda));
    ed.fijaOpcion(O::ExcluirProv, true);
    // Box 41 "NO" clears CadaProv and with it the exclusion.
    ed.caja[pRecibeLetras] = QStringLiteral("NO");
    ed.salida(pRecibeLetras);
    EXPECT_FALSE(marcada(O::CadaProv));
    EXPECT_FALSE(marcada(O::ExcluirProv));
    EXPECT_FALSE(activa(O::ExcluirProv));
    EXPECT_EQ(ed.rotuloCadaBanda, "x Banda");

    // Prefix and suffix exclude each other; manual multipliers clear them all.
    ed.fijaOpcion(O::CadaPrefijo, true);
    ed.fijaOpcion(O::CadaSubfijo, true);
    EXPECT_FALSE(marcada(O::CadaPrefijo));
    // Manual and automatic multipliers exclude each other in both directions: this clears
    // CadaSubfijo, and ticking CadaPais below clears this one. CadaDia survives because it applies
    // to the whole log and is not a multiplier kind.
    ed.fijaOpcion(O::GestionManualMult, true);
    EXPECT_FALSE(marcada(O::CadaSubfijo));
    EXPECT_TRUE(marcada(O::CadaDia));
    ed.fijaOpcion(O::CadaPais, true);
    EXPECT_FALSE(marcada(O::GestionManualMult));

    // 47 "NO": options cleared and disabled, whole-log day and mode kept.
    ed.fijaOpcion(O::CadaModo, true);
    ed.dobleClic(pUsaMultiplicadores);
    EXPECT_FALSE(marcada(O::CadaPais));
    EXPECT_FALSE(activa(O::CadaPais));
    EXPECT_FALSE(activa(O::GestionManualMult));
    EXPECT_TRUE(marcada(O::CadaDia));
    EXPECT_TRUE(marcada(O::CadaModo));
}

TEST_F(Editor, PuntosPorDefectoUnaVezPorEdicionYNuncaAlModificar)
{
    // A "5" can be told from the default "1", so it shows whether salida fills the table again.
    ed.caja[61] = QStringLiteral("5");
    ed.caja[pRecibePuntos] = QStringLiteral("SI");
    ed.salida(pRecibePuntos);
    EXPECT_EQ(c(61), "5");   // already prepared in this edit
    ed.dobleClic(pRecibePuntos);   // NO: emptied and locked
    EXPECT_EQ(c(61), "");
    ed.dobleClic(pRecibePuntos);   // SI again: the defaults come back
    EXPECT_EQ(c(61), "1");

    // Manual points empty the table; clearing the option fills "1", not the old values.
    ed.caja[61] = QStringLiteral("7");
    ed.fijaOpcion(O::GestionManualPuntos, true);
    EXPECT_EQ(c(61), "");
    EXPECT_EQ(c(pPuntosAEnviar), "");
    EXPECT_FALSE(ed.especialesActivo);
    ed.fijaOpcion(O::GestionManualPuntos, false);
    EXPECT_EQ(c(61), "1");
    EXPECT_EQ(c(pPuntosAEnviar), "1");

    // Modifying a stored definition keeps its points, also after leaving box 42.
    muestra([](Concurso &d) {
        d[61] = QStringLiteral("3");
        d[80] = QStringLiteral("-1");
        d.o(O::GestionManualPuntos) = false;
    });
    // The stored "-1" is shown as "-", the reverse of the conversion made when storing.
    EXPECT_EQ(c(pPuntosMismoPais), "-");
    ed.iniciaModificacion();
    // With points received, leaving the box unlocks the table for editing but must not fill in
    // defaults, or the stored 3 would become 1.
    ed.salida(pRecibePuntos);
    EXPECT_EQ(c(61), "3");
    EXPECT_EQ(c(pPuntosMismoPais), "-");
    EXPECT_FALSE(ed.bloqueada[61]);

    // Points sent "NO": box 79 empty and locked; manual points follow box 42.
    muestra([](Concurso &d) { d[pEnviaPuntos] = QStringLiteral("NO"); d[79] = QString(); });
    ed.iniciaModificacion();
    EXPECT_TRUE(ed.bloqueada[79]);
    // Manual points remain available with points sent at "NO" as long as points are received; only
    // when box 42 is "NO" too does the option go away.
    EXPECT_TRUE(activa(O::GestionManualPuntos));
    ed.caja[pRecibePuntos] = QStringLiteral("NO");
    ed.salida(pRecibePuntos);
    EXPECT_FALSE(activa(O::GestionManualPuntos));
    EXPECT_EQ(c(79), "");
}

TEST_F(Editor, MostrarUnaDefinicion)
{
    // Per band ticks the base option; per day alone does not and is dropped.
    muestra([](Concurso &d) {
        d.o(O::PaisPorBanda) = true;
        d.o(O::PrefijoPorDia) = true;
        d[pPrimeraBanda] = QStringLiteral("si");   // not "SI": unticked, and the box is not rewritten
        // With neither literal option stored, showing the definition settles on LiteralFijo, as
        // checked below.
        d.o(O::LiteralVariable) = false;
        d.o(O::LiteralFijo) = false;
    });
    EXPECT_TRUE(marcada(O::PaisPorBanda));
    EXPECT_TRUE(marcada(O::CadaPais));
    EXPECT_FALSE(marcada(O::CadaPrefijo));
    EXPECT_FALSE(marcada(O::PrefijoPorDia));
    EXPECT_FALSE(ed.banda[0]);
    EXPECT_EQ(c(pPrimeraBanda), "si");
    EXPECT_TRUE(marcada(O::LiteralFijo));
    EXPECT_FALSE(ed.checksActivos);
    EXPECT_TRUE(ed.bloqueada[pConcurso]);
    // In a query the exclusion is shown but not editable.
    ed.ModoOperacion = QStringLiteral("CONSULTA");
    ed.fijaOpcion(O::ExcluirPais, true);
    // Assigning ModoOperacion enables nothing by itself, so AjustaExclusiones has to run after
    // each change of it. The tick is the same in both modes and only the enabled flag differs.
    ed.AjustaExclusiones();
    EXPECT_TRUE(marcada(O::ExcluirPais));
    EXPECT_FALSE(activa(O::ExcluirPais));
    ed.ModoOperacion = QStringLiteral("MODIFICAR");
    ed.AjustaExclusiones();
    EXPECT_TRUE(activa(O::ExcluirPais));

    // Band and mode checks mirror into the hidden boxes unless ActivarCheck.
    ed.fijaModo(13, true);
    EXPECT_EQ(c(127), "SI");
    ed.ActivarCheck = true;
    // Mode 13 is mirrored in box 127. With ActivarCheck set, the box keeps its earlier "SI"
    // although the check is now off.
    ed.fijaModo(13, false);
    EXPECT_EQ(c(127), "SI");
}

// Takes a valid definition, spoils it in one way per case and checks which notice appears and
// where the focus lands. The titles repeat between cases, so the focus is what tells, for
// instance, a wrong start hour in box 6 from a wrong end hour in box 8.
TEST_F(Editor, LasDiecinueveComprobaciones)
{
    const auto definicion = concursos.fields(QStringLiteral("Concursos"));
    struct Caso {
        const char *que;
        std::function<void(EditorConcurso &)> estropea;
        QString titulo;
        ui::Icono icono;
        Foco foco;
    };
    const Foco::Tipo C = Foco::Tipo::Caja;
    const QString blanco = QStringLiteral("Este dato no se puede dejar en blanco");
    // Case 11 makes the end equal to the start, both 01-03-2026 at 00:00, so a contest of no
    // length is refused. Case 16 uses "25" because "24" is accepted and stored as 23:59, as the
    // next test shows.
    const std::vector<Caso> casos = {
        {"1", [](EditorConcurso &e) { e.caja[1] = "  "; }, "Concurso", ui::Icono::Pregunta, {C, 1}},
        {"2", [](EditorConcurso &e) { e.caja[2] = ""; }, "Edicion", ui::Icono::Pregunta, {C, 2}},
        {"3", [](EditorConcurso &e) { e.caja[3] = ""; }, "Modo", ui::Icono::Pregunta, {C, 3}},
        {"4", [](EditorConcurso &e) { e.caja[5] = ""; }, "FECHA DEL CONCURSO", ui::Icono::Pregunta, {C, 5}},
        {"5", [](EditorConcurso &e) { e.caja[6] = ""; }, "HORA DEL COMIENZO CONCURSO", ui::Icono::Pregunta, {C, 6}},
        {"6", [](EditorConcurso &e) { e.caja[6] = "2561"; }, "VERIFICAR HORA", ui::Icono::Informacion, {C, 6}},
        {"7", [](EditorConcurso &e) { e.caja[7] = ""; }, "FECHA DEL CONCURSO", ui::Icono::Pregunta, {C, 7}},
        {"8 (fecha mal escrita, detenida al validar la tabla)", [](EditorConcurso &e) { e.caja[7] = "310226"; },
         "VERIFICAR FORMATO FECHA ", ui::Icono::Pregunta, {C, 7}},
        {"9", [](EditorConcurso &e) { e.caja[8] = ""; }, "HORA DEL FINAL CONCURSO", ui::Icono::Pregunta, {C, 8}},
        {"10", [](EditorConcurso &e) { e.caja[8] = "1"; }, "VERIFICAR HORA", ui::Icono::Informacion, {C, 8}},
        {"11", [](EditorConcurso &e) { e.caja[7] = "01-03-2026"; e.caja[8] = "00:00"; }, "ERROR EN FECHAS",
         ui::Icono::Pregunta, {C, 5}},
        {"12", [](EditorConcurso &e) { for (int i = 0; i < 14; ++i) e.fijaBanda(i, false); }, "VERIFICAR BANDA",
         ui::Icono::Error, {Foco::Tipo::Banda, 0}},
        {"13", [](EditorConcurso &e) { for (int i = 0; i < 18; ++i) e.fijaModo(i, false); }, "VERIFICAR MODO",
         ui::Icono::Error, {Foco::Tipo::Modo, 4}},
        {"14", [](EditorConcurso &e) { e.caja[57] = "X"; }, "VERIFICAR CAMPO", ui::Icono::Error, {C, 57}},
        {"14 (47 el último)", [](EditorConcurso &e) { e.caja[47] = ""; }, "VERIFICAR CAMPO", ui::Icono::Error,
         {C, 47}},
        {"15", [](EditorConcurso &e) { e.caja[43] = "SI"; e.caja[44] = ""; }, "VERIFICAR HORAS DE REPETICION",
         ui::Icono::Error, {C, 44}},
        {"16", [](EditorConcurso &e) { e.caja[43] = "SI"; e.caja[44] = "25"; }, "VERIFICAR HORA",
         ui::Icono::Informacion, {C, 44}},
        {"17", [](EditorConcurso &e) { e.caja[48] = ""; }, "QRA LOCATOR", ui::Icono::Pregunta, {C, 48}},
        {"18", [](EditorConcurso &e) { e.caja[48] = "ZZ99"; }, "VERIFICAR LOCATOR CONCURSO", ui::Icono::Error,
         {C, 48}},
        {"19", [](EditorConcurso &e) {
             // Box 45 is required only in this combination: box 37 at "SI" and the fixed literal
             // ticked.
             e.caja[37] = "SI";
             e.fijaOpcion(O::LiteralFijo, true);
             e.caja[45] = "";
         }, "VERIFICAR LETRAS A ENVIAR", ui::Icono::Error, {C, 45}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.que);
        EditorConcurso e;
        // This gathers e once with success, so the refusal below can come only from what the case
        // spoils.
        nuevo(QStringLiteral("URE-HF"), QStringLiteral("2026"), &e);
        // The recorder belongs to the fixture and is shared by all rounds, so old notices would
        // upset the count below.
        avisos.borra();
        // iniciaAlta leaves the focus on the name box, which is also what case 1 expects; without
        // the reset that case would pass even if reune never moved the focus.
        e.foco.reset();
        k.estropea(e);
        EXPECT_FALSE(e.reune(definicion, avisos).has_value());
        // reune stops at its first objection, hence a single notice. The assertion also guards the
        // reads of element 0 that follow.
        ASSERT_EQ(avisos.avisos.size(), 1u);
        EXPECT_EQ(avisos.avisos[0].titulo, k.titulo);
        EXPECT_EQ(avisos.avisos[0].icono, k.icono);
        EXPECT_EQ(e.foco, k.foco);
        // A refusal leaves the addition open, so the operator can correct the box and try again.
        EXPECT_EQ(e.ModoOperacion, "ALTA");
    }
    // The recorder is emptied at the start of a round, not at its end, so it still holds the
    // notice of case 19.
    EXPECT_TRUE(avisos.avisos[0].texto.startsWith(QStringLiteral("   .- FALTAN los códigos, siglas, letras, etc.")));
    EXPECT_TRUE(avisos.avisos[0].texto.contains(QStringLiteral("activación.\r\n\r\n   .-Si va a enviar")));
}

TEST_F(Editor, LoQueRetocaAlReunir)
{
    const auto definicion = concursos.fields(QStringLiteral("Concursos"));
    EditorConcurso e;
    nuevo(QStringLiteral("URE-HF"), QStringLiteral("2026"), &e);
    e.caja[pRepetirEstacion] = QStringLiteral("SI");
    e.caja[pHorasRepeticion] = QStringLiteral("24");
    e.caja[pRecibeLocator] = QStringLiteral("SI");   // with points received: stored "NO"
    e.caja[pEnviaLetras] = QStringLiteral("NO");
    e.caja[pLetrasEnviar] = QStringLiteral("ABC");
    e.caja[pDesdeDia] = QStringLiteral("010326");
    // Two suffix formats are ticked with no suffix multiplier in use, so the gathered definition
    // must come out with none.
    e.subfijo = {true, true, false, false, false};
    const auto c = e.reune(definicion, avisos);
    ASSERT_TRUE(c);
    EXPECT_EQ((*c)[pHorasRepeticion], "23:59");
    // The corrected hour is written back into the box, whereas pRecibeLocator below changes only
    // in the result and its box keeps "SI".
    EXPECT_EQ(e.caja[pHorasRepeticion], "23:59");
    EXPECT_EQ((*c)[pRecibeLocator], "NO");
    EXPECT_EQ(e.caja[pRecibeLocator], "SI");
    EXPECT_EQ((*c)[pLetrasEnviar], "");
    EXPECT_EQ((*c)[pDesdeDia], "01-03-2026");
    EXPECT_EQ(c->subfijo, (std::array<bool, 5>{}));   // no suffix multiplier: format dropped

    // Lists the multipliers need.
    e.caja[pUsaMultiplicadores] = QStringLiteral("SI");
    e.AjustaGestionMult(pUsaMultiplicadores);
    e.fijaOpcion(O::CadaProv, true);
    // Two multipliers lack their lists at once. Provinces are checked first, so districts are
    // reported only after the province list is filled.
    e.fijaOpcion(O::CadaDistrito, true);
    avisos.borra();
    EXPECT_FALSE(e.reune(definicion, avisos));
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].titulo, "ERROR MULTIPLICADORES POR PROVINCIAS");
    EXPECT_TRUE(avisos.avisos[0].texto.contains("\n\n.- Pulse el botón"));
    // The two lists run in parallel: the "SI" is the exclusion mark of code "M".
    e.listas.ListaProv = {"M"};
    e.listas.ListaExProv = {"SI"};   // excluded codes count as configured
    avisos.borra();
    EXPECT_FALSE(e.reune(definicion, avisos));
    EXPECT_EQ(avisos.avisos[0].titulo, "ERROR MULTIPLICADORES POR DISTRITOS");
    e.fijaOpcion(O::CadaDistrito, false);
    e.fijaOpcion(O::SubfijoPorBanda, false);
    e.fijaOpcion(O::CadaSubfijo, true);
    // The formats ticked earlier must go, or the suffix multiplier would find one and be accepted.
    e.subfijo = {};
    avisos.borra();
    EXPECT_FALSE(e.reune(definicion, avisos));
    EXPECT_EQ(avisos.avisos[0].titulo, "ERROR MULTIPLICADORES POR SUBFIJOS");
    // One format out of the five is enough.
    e.subfijo[4] = true;
    EXPECT_TRUE(e.reune(definicion, avisos));
}
