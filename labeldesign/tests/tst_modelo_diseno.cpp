// What the three designers are made of, and the items of a layout on screen:
// the sample texts and their lengths, the font list and its "Arial" fallback,
// the runs of "X" sized after the log's fields, and a stored layout read in
// and written back.

#include "labeldesign/ModeloDiseno.h"

#include "labelstore/AlmacenEtiquetas.h"
#include "labelstore/EjemplosEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

// Pins the designer description of each label class against a literal table, then checks sample
// texts of two classes through a ModeloDiseno. The number of sizes and the items per group are
// held both in the description and in the tables behind tablasClase(), so changing one without the
// other fails here.
TEST(DescripcionDisenador, CadaClaseTieneSusFilasYMuestras)
{
    struct Caso {
        ClaseEtiqueta clase;
        const char *nombre, *titulo;
        int tamanos, tamanoDefecto;
        std::vector<std::pair<const char *, int>> grupos;
    };
    const Caso casos[] = {
        {ClaseEtiqueta::Qsl, "Etiqueta", "Etiqutas QSL", 15, 4, {{"Titulo", 10}, {"Dato", 10}, {"Nota", 3}}},
        {ClaseEtiqueta::Direcciones, "EtiqDirec", "Etiquetas direcciones", 11, 5, {{"Dato", 10}}},
        {ClaseEtiqueta::VariosQso, "EtiqVQso", "Etiquetas Varios Qso", 11, 5, {{"Dato", 7}}},
    };
    for (const Caso &c : casos) {
        const DescripcionDisenador &d = descripcion(c.clase);
        EXPECT_EQ(d.nombre, QString::fromLatin1(c.nombre));
        EXPECT_EQ(d.titulo, QString::fromLatin1(c.titulo));
        EXPECT_EQ(d.tamanos, c.tamanos);
        EXPECT_EQ(d.tamanos, d.tablasClase().tamanosOfrecidos);
        EXPECT_EQ(d.tamanoDefecto, c.tamanoDefecto);
        // Asserted, not merely expected: the loop below indexes d.grupos up to the expected count,
        // so a list of another size has to end the test here.
        ASSERT_EQ(d.grupos.size(), c.grupos.size());
        for (size_t g = 0; g < c.grupos.size(); ++g) {
            EXPECT_EQ(d.grupos[g].item, QString::fromLatin1(c.grupos[g].first));
            EXPECT_EQ(int(d.grupos[g].filas.size()), c.grupos[g].second);
            // The designer's kinds are those its tables store.
            EXPECT_EQ(d.tablasClase().grupos[g].item, d.grupos[g].item);
            EXPECT_EQ(d.tablasClase().grupos[g].cantidad, c.grupos[g].second);
        }
    }
    const ModeloDiseno dir(descripcion(ClaseEtiqueta::Direcciones), {QStringLiteral("Arial")});
    // Two blocks of five rows with the same lengths: row 7, for example, has the 48 characters of
    // row 2.
    const int largosDir[] = {31, 35, 48, 20, 20, 31, 35, 48, 20, 20};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(dir.muestra(0, i).size(), largosDir[i]) << i;
    EXPECT_EQ(descripcion(ClaseEtiqueta::Direcciones).grupos[0].filas[2].rotulo, QStringLiteral(" Población"));
    const ModeloDiseno varios(descripcion(ClaseEtiqueta::VariosQso), {QStringLiteral("Arial")});
    EXPECT_EQ(varios.muestra(0, 0), QStringLiteral("To Radio: XX#XXX Vía: XX#XXX"));
    EXPECT_EQ(varios.muestra(0, 3), QStringLiteral("3-Date:XX-XX-XX UTC:hh:mm RST:599 MHZ:XXXX SSB"));
    EXPECT_EQ(varios.muestra(0, 6).size(), 48);
    EXPECT_EQ(kNota1Cargada.size(), 27);
}

TEST(ModeloDiseno, FuentesBuscadasConArialDeReserva)
{
    const QStringList fuentes = listaFuentes();
    EXPECT_TRUE(fuentes.contains(QStringLiteral("Arial")));
    for (const QString &f : fuentes)
        EXPECT_LE(f.size(), 32) << f.toStdString();
    // Neighbours are compared without regard to case and equal names pass, so the list has to be
    // in non-descending order.
    for (int i = 1; i < fuentes.size(); ++i)
        EXPECT_LE(fuentes[i - 1].compare(fuentes[i], Qt::CaseInsensitive), 0);
    // Arial stands first in this list, so a failed search gives 0 here; the two lists further down
    // separate "place of Arial" from "first place".
    const QStringList lista{QStringLiteral("Arial"), QStringLiteral("Courier"), QStringLiteral("Times")};
    EXPECT_EQ(buscaIndiceFuente(lista, QStringLiteral("Times")), 2);
    EXPECT_EQ(buscaIndiceFuente(lista, QStringLiteral("times")), 0);   // exact, case included
    EXPECT_EQ(buscaIndiceFuente(lista, QStringLiteral("Rara")), 0);
    // With Arial at place 1 a missing font gives 1, so the fallback looks Arial up. In the next
    // line there is no Arial either, and the result is 0.
    EXPECT_EQ(buscaIndiceFuente({QStringLiteral("Courier"), QStringLiteral("Arial")}, QStringLiteral("Rara")), 1);
    EXPECT_EQ(buscaIndiceFuente({QStringLiteral("Courier"), QStringLiteral("Times")}, QStringLiteral("Rara")), 0);
}

TEST(ModeloDiseno, MuestrasDeLosCamposDelLibro)
{
    // Locals are destroyed in reverse order, so the database object goes before the folder object
    // that gave it its file.
    pruebas::CarpetaDatos datos;
    db::Database libro = db::Database::open(datos.fichero(QStringLiteral("Trevian.Mdb")));
    EXPECT_EQ(muestraCampo(libro, QStringLiteral("Concurso")), QString(30, QLatin1Char('X')));
    // A name that matches no field, even by case alone, gives five X instead of an error.
    EXPECT_EQ(muestraCampo(libro, QStringLiteral("concurso")), QStringLiteral("XXXXX"));   // exact name
    EXPECT_EQ(muestraCampo(libro, QStringLiteral("NoHay")), QStringLiteral("XXXXX"));
    ModeloDiseno m(descripcion(ClaseEtiqueta::Qsl), {QStringLiteral("Arial")});
    // Until fijaMuestras has read the log this sample is the five-X default; afterwards it is as
    // long as the log's field, 30 here.
    EXPECT_EQ(m.muestra(1, 7), QStringLiteral("XXXXX"));
    m.fijaMuestras(libro);
    EXPECT_EQ(m.muestra(1, 7), QString(30, QLatin1Char('X')));
    EXPECT_EQ(m.muestra(1, 8), QString(30, QLatin1Char('X')));
    // A wider log field is cut to what TextoItem (32) holds.
    libro.execute(QStringLiteral("ALTER TABLE LibroGuardia RENAME COLUMN LiteralEnviado TO Viejo"));
    // The rename above freed the column's name, so the same lookup now meets a field of 40
    // characters and the sample stops at 32.
    libro.appendField(QStringLiteral("LibroGuardia"), db::FieldInfo::text(QStringLiteral("LiteralEnviado"), 40, true));
    m.fijaMuestras(libro);
    EXPECT_EQ(m.muestra(1, 8), QString(32, QLatin1Char('X')));
}

TEST(ModeloDiseno, UnaEtiquetaLeidaYEscritaQuedaIgualSalvoLaFuenteQueFalta)
{
    // A font outside this list would come back as Arial, as the second half of the test shows, so
    // the round trip depends on what is listed here.
    const QStringList fuentes{QStringLiteral("Arial"), QStringLiteral("Courier")};
    for (ClaseEtiqueta clase : clases())
        for (const DisenoEtiqueta &ejemplo : ejemplos(clase)) {
            ModeloDiseno m(descripcion(clase), fuentes);
            // Filled on loading and handed back on writing: diseno is given only the name, the
            // rows and the columns besides it, yet the label's width and top margin must return
            // unchanged.
            TextosDimension dim;
            m.carga(ejemplo, dim);
            const DisenoEtiqueta vuelta =
                m.diseno(ejemplo.nombre, dim, ejemplo.geometria.filas, ejemplo.geometria.columnas);
            EXPECT_EQ(vuelta.items, ejemplo.items) << ejemplo.nombre.toStdString();
            EXPECT_EQ(vuelta.geometria.anchoEtiqueta, ejemplo.geometria.anchoEtiqueta);
            EXPECT_EQ(vuelta.geometria.margenSuperior, ejemplo.geometria.margenSuperior);
        }
    DisenoEtiqueta d = ejemplos(ClaseEtiqueta::Qsl).front();
    // Place 3 of the flat item list is item 3 of group 0 in the model, because the ten titles come
    // first.
    d.items[3].fuente = QStringLiteral("Desconocida");
    d.items[3].visible = false;
    d.items[3].izquierda = 700;
    // Arial is put second so that the expected fallback index, 1, differs from a plain 0.
    ModeloDiseno m(descripcion(ClaseEtiqueta::Qsl), {QStringLiteral("Courier"), QStringLiteral("Arial")});
    TextosDimension dim;
    m.carga(d, dim);
    EXPECT_EQ(m.item(0, 3).fuente, 1);
    EXPECT_FALSE(m.item(0, 3).visible);
    EXPECT_EQ(m.item(0, 3).izquierda, 700);   // hidden, it keeps its place
    // Note 1 is split on loading: its caption becomes a fixed text, while the stored text goes to
    // the box.
    EXPECT_EQ(m.item(2, 0).caption, kNota1Cargada);
    EXPECT_EQ(m.item(2, 0).textoCaja, d.item(QStringLiteral("Nota"), 0)->texto);
    const DisenoEtiqueta vuelta = m.diseno(d.nombre, dim, 0, 0);
    // The substitute's name is what gets written back, not the unknown one; item 2 keeps its own
    // font.
    EXPECT_EQ(vuelta.items[3].fuente, QStringLiteral("Arial"));
    EXPECT_EQ(vuelta.items[2].fuente, d.items[2].fuente);
}

TEST(ModeloDiseno, InsertarQuitarYLosTextosDeLasCajas)
{
    // QSL labels: group 0 titles, 1 data items, 2 notes (note 1 stands for the note chosen when printing).
    ModeloDiseno m(descripcion(ClaseEtiqueta::Qsl), {QStringLiteral("Arial")});
    m.item(0, 1).textoCaja = QStringLiteral("QSL VIA");
    m.item(0, 2).textoCaja.clear();
    m.item(2, 1).textoCaja.clear();
    struct Caso {
        int grupo, i;
        bool inserta;
        QString caption;
    };
    // The source of the caption depends on the group: a title takes its box text, a data item its
    // sample, and note 1 a fixed text whatever its box holds. An empty title or an empty second
    // note is refused and its caption stays empty.
    const Caso casos[] = {
        {0, 1, true, QStringLiteral("QSL VIA")},
        {0, 2, false, QString()},   // an empty title stays off
        {1, 0, true, m.muestra(1, 0)},
        {2, 0, true, kNota1Insertada},
        {2, 1, false, QString()},
    };
    for (const Caso &c : casos) {
        // Any place other than 0 would do: it makes the reset by retira visible below.
        m.item(c.grupo, c.i).izquierda = 300;
        EXPECT_EQ(m.inserta(c.grupo, c.i), c.inserta) << c.grupo << c.i;
        EXPECT_EQ(m.item(c.grupo, c.i).caption, c.caption);
        EXPECT_EQ(m.item(c.grupo, c.i).visible, c.inserta);
        // Also run on the items inserta refused, which must end in the same state. Removing an
        // item resets its place, unlike loading a hidden one, which keeps it.
        m.retira(c.grupo, c.i);
        EXPECT_FALSE(m.item(c.grupo, c.i).visible);
        EXPECT_EQ(m.item(c.grupo, c.i).izquierda, 0);
    }

    // Enter: titles trimmed, notes as typed, note 1 untouched; leaving: trimmed, note 1 its stand-in.
    EXPECT_TRUE(m.textoIntroducido(0, 1, QStringLiteral("  EA4ZZ  ")));
    EXPECT_EQ(m.item(0, 1).caption, QStringLiteral("EA4ZZ"));
    EXPECT_TRUE(m.textoIntroducido(2, 1, QStringLiteral("  gracias  ")));
    EXPECT_EQ(m.item(2, 1).caption, QStringLiteral("  gracias  "));
    // Set to the loading text so the two events can be told apart: Enter leaves it as it is, while
    // leaving the box replaces it with kNota1Insertada.
    m.item(2, 0).caption = kNota1Cargada;
    EXPECT_FALSE(m.textoIntroducido(2, 0, QStringLiteral("otra")));
    EXPECT_EQ(m.item(2, 0).caption, kNota1Cargada);
    m.textoAbandonado(2, 1, QStringLiteral("  gracias  "));
    EXPECT_EQ(m.item(2, 1).caption, QStringLiteral("gracias"));
    m.textoAbandonado(2, 0, QStringLiteral("otra"));
    EXPECT_EQ(m.item(2, 0).caption, kNota1Insertada);

    // The four styles of ListaTipo.
    for (int estilo = 0; estilo < 4; ++estilo) {
        // The style number works as two bits, 1 for bold and 2 for italic: 0 sets neither, 3 sets
        // both, and estilo() must give the same number back.
        m.fijaEstilo(1, 2, estilo);
        EXPECT_EQ(m.item(1, 2).negrita, estilo == 1 || estilo == 3);
        EXPECT_EQ(m.item(1, 2).cursiva, estilo >= 2);
        EXPECT_EQ(m.estilo(1, 2), estilo);
    }
}

} // namespace

