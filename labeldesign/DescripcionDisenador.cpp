/*
 * Builds the fixed data from which the three label designers are made, and the object names of
 * their rows. Three builder functions each fill one description with its groups, sample texts,
 * size list, rules and help. descripcion builds all three on its first call and hands out
 * references to them, so callers share the same read-only objects. The name functions turn an item
 * kind and a row number into the names of the row, its text box and its item on the label.
 */
#include "labeldesign/DescripcionDisenador.h"

namespace etiquetas {

namespace {

// The part of the help common to the three designers. It ends without a line break, so text
// appended to it has to start with one, as qsl and direcciones do.
const QString kAyudaGeneral = QStringLiteral(
    "Primero indique las medidas de la hoja y de la etiqueta, y los márgenes, en milímetros. Se presenta una "
    "etiqueta virtual.\n"
    "Pulse sobre la fila de un dato y después INSERTAR: un recuadro marca el sitio del dato y se puede arrastrar "
    "con el ratón a cualquier lugar de la etiqueta virtual. Para quitarlo, seleccione el dato y pulse ELIMINAR. "
    "Un doble 'click' sobre la fila inserta el dato, o lo quita si ya está colocado.\n"
    "Para cambiar el tipo de letra, el tamaño o el color, seleccione el dato y pulse EDITAR FUENTE. Con ese panel "
    "abierto, un 'click' sobre otro dato de la etiqueta virtual lo selecciona, y la fila del dato seleccionado se "
    "muestra resaltada.\n"
    "Para hacer un diseño nuevo modifique uno existente y pulse GUARDAR COMO... con otro nombre: el diseño de "
    "partida no cambia.\n"
    "El recuadro de cada dato marca aproximadamente el sitio que ocupa impreso: procure que no se solapen.");

// Closes the help of qsl and direcciones, joined straight after a sentence that ends in a blank.
// variosQso does without it.
const QString kAyudaImpresion = QStringLiteral(
    "Al imprimir, conteste 'SI' a imprimir en la primera y en la última fila, e indique una fila y una columna si "
    "el diálogo de impresión no lo hace.");

// Fills a row without a default title text, which leaves textoDefecto empty. The values go in by
// position, so the order here must follow the fields of FilaDisenador. The literals hold accented
// letters and are read as UTF-8.
FilaDisenador dato(const char *rotulo, const char *muestra, const char *campo = "", const char *encabezado = "")
{
    return {QString::fromUtf8(rotulo), QString(), QString::fromUtf8(muestra), QString::fromUtf8(campo),
            QString::fromUtf8(encabezado)};
}

DescripcionDisenador qsl()
{
    // Sets only the first four members, the groups still empty. The rules not assigned further
    // down keep the defaults of the struct, here verificaAntesDeGuardarComo and panelNovale, both
    // false.
    DescripcionDisenador d{ClaseEtiqueta::Qsl, QStringLiteral("Etiqueta"), QStringLiteral("Etiqutas QSL"), {}};
    GrupoDisenador titulos{QStringLiteral("Titulo"), QStringLiteral("PanelTitulos"),
                           QStringLiteral("Títulos en la etiqueta para los datos"),
                           {QStringLiteral("Título para"), QStringLiteral("Texto en la etiqueta")},
                           QStringLiteral("Fuente para Título de "), true, true, {}};
    // rotulos and textos are matched by index, and also run parallel to the rows of the "Dato"
    // group below: row 2 is the date in all of them, with "DATE:" as its title. The help tells the
    // operator to place title and data of the same row as a pair, so a row added, removed or moved
    // in one list needs the same change in the others and in the loop bound of 10.
    const char *rotulos[10] = {"Indicativo", "Manager", "Fecha QSO", "Hora QSO", "Banda", "Modo", "Rst",
                               "Concurso o Act.", "Letras o Ref .Env.", "Indicativo propio"};
    const char *textos[10] = {"To Radio:", "Via:", "DATE:", "UTC:", "MHZ:", "2X:", "RS(T):", "Concurso:",
                              "Letras Env:", "Estación"};
    for (int i = 0; i < 10; ++i)
        titulos.filas.push_back({QString::fromUtf8(rotulos[i]), QString::fromUtf8(textos[i]), {}, {}, {}});
    d.grupos.push_back(titulos);
    // The contest and letters rows have an empty sample and name a field instead, "Concurso" and
    // "LiteralEnviado", whose size sets the length of the sample. The other rows carry a literal
    // sample, such as "00-00-2000" for the date.
    d.grupos.push_back({QStringLiteral("Dato"), QStringLiteral("PanelDatos"), QStringLiteral("Datos del Qso"),
                        {QStringLiteral("Dato de QSO para")}, QStringLiteral("Fuente para Dato de "), false, false,
                        {dato("Indicativo", "XX1/YY1YYY"), dato("Manager", "XX1XXX"), dato("Fecha QSO", "00-00-2000"),
                         dato("Hora QSO", "00:00"), dato("Banda", "1.296"), dato("Modo", "PACKET"), dato("Rst", "599"),
                         dato("Concurso o Act.", "", "Concurso"), dato("Letras o Ref. Env.", "", "LiteralEnviado"),
                         dato("Indicativo propio", "XX1/YY1YYY")}});
    // Notes carry a text box, so there are two headings: one over the captions and one over the
    // boxes. Unlike the titles they start without bold, and their boxes start empty.
    d.grupos.push_back({QStringLiteral("Nota"), QStringLiteral("PanelNotas"),
                        QStringLiteral("Notas para incluir en la QSL"),
                        {QStringLiteral("Nota"),
                         QStringLiteral("Texto (la nota 1 corresponde a la de selección de formato) ")},
                        QStringLiteral("Fuente para "), true, false,
                        {{QStringLiteral("Nota 1"), {}, {}, {}, {}},
                         {QStringLiteral("Nota 2"), {}, {}, {}, {}},
                         {QStringLiteral("Nota 3"), {}, {}, {}, {}}}});
    d.tamanos = 15;
    d.tamanoDefecto = 4;
    // On for this designer alone; direcciones and variosQso leave it at false.
    d.compruebaBordeInferior = true;
    d.ayudaMueveFoco = true;
    d.ayuda = QStringLiteral("Para imprimir sobre ETIQUETAS\n\n") + kAyudaGeneral +
              QStringLiteral("\nCada título va con el dato de QSO de la misma fila: colóquelos por parejas. El "
                             "manager, el concurso y las letras sólo se imprimen cuando el QSO los tiene. Los "
                             "títulos y las notas se cambian pulsando sobre su texto, escribiendo y pulsando "
                             "ENTER.\n\n"
                             "Para imprimir sobre TARJETAS QSL\n\n"
                             "Las mismas reglas sirven para imprimir sobre su propia tarjeta QSL: la hoja y la "
                             "etiqueta del tamaño de la tarjeta, todos los márgenes a 0, y los datos colocados a "
                             "las distancias de las casillas de la tarjeta con ayuda de X e Y; los títulos se "
                             "pueden dejar fuera o cambiar por otros textos. ") +
              kAyudaImpresion;
    return d;
}

DescripcionDisenador direcciones()
{
    DescripcionDisenador d{ClaseEtiqueta::Direcciones, QStringLiteral("EtiqDirec"),
                           QStringLiteral("Etiquetas direcciones"), {}};
    // One group of ten rows in two blocks of five, the addressee first and the sender after. The
    // group has no headings of its own, because the first row of each block ("Nombre" and "MI
    // Nombre") carries one. Moving either row without its heading would put the heading over the
    // wrong block.
    d.grupos.push_back(
        {QStringLiteral("Dato"), QStringLiteral("PanelDatos"), QStringLiteral("Datos de Etiqueta de Direcciones"),
         {},
         QStringLiteral("Fuente para Dato de "), false, false,
         {dato("Nombre", "OperadorXXXXXXXXXXXXXXXXXXXXXXX", "", "Dato de Direcciones para"),
          dato("Dirección", "Dirección-Apartado PostalXXXXXXXXXX"),
          dato(" Población", "Código Postal-PoblaciónXXXXXXXXXXXXXXXXXXXXXXXXX"),
          dato("Provincia", "ProvinciaXXXXXXXXXXX"), dato("País", "PaísXXXXXXXXXXXXXXXX"),
          dato("MI Nombre", "Mi NombreXXXXXXXXXXXXXXXXXXXXXX", "", "Dato de Remite para"),
          dato("Mi Dirección", "Mi Dirección-Apartado PostalXXXXXXX"),
          dato("Mi  Población", "Mi Código Postal-PoblaciónXXXXXXXXXXXXXXXXXXXXXX"),
          dato("Mi Provincia", "Mi ProvinciaXXXXXXXX"), dato("Mi País", "Mi PaísXXXXXXXXXXXXX")}});
    d.tamanos = 11;
    d.tamanoDefecto = 5;
    d.verificaAntesDeGuardarComo = true;
    d.panelNovale = true;
    d.ayuda = QStringLiteral("Para imprimir sobre ETIQUETAS\n\n") + kAyudaGeneral +
              QStringLiteral("\nLos datos son los de la dirección del destinatario o los del remite.\n\n"
                             "Para imprimir en SOBRES de correo\n\n"
                             "La hoja y la etiqueta del tamaño del sobre; la dirección cerca del centro, algo a la "
                             "derecha, y el remite cerca de la esquina superior izquierda. Con el programa vienen dos "
                             "diseños de ejemplo, uno para etiquetas y otro para sobres. ") +
              kAyudaImpresion;
    return d;
}

DescripcionDisenador variosQso()
{
    DescripcionDisenador d{ClaseEtiqueta::VariosQso, QStringLiteral("EtiqVQso"),
                           QStringLiteral("Etiquetas Varios Qso"), {}};
    // Seven rows: "To Radio" at index 0, the five QSO lines at 1 to 5 and the note at 6. A QSO
    // line's index is thus its own number, which holds only while a single row stands before the
    // loop.
    GrupoDisenador g{QStringLiteral("Dato"), QStringLiteral("PanelDatos"),
                     QStringLiteral("Lineas en Etiqueta de varios QSO"), {QStringLiteral("Línea para")},
                     QStringLiteral("Fuente para Dato de "), false, false,
                     {dato("To Radio", "To Radio: XX#XXX Vía: XX#XXX")}};
    for (int i = 1; i <= 5; ++i)
        g.filas.push_back({QStringLiteral("QSO %1").arg(i), {},
                           QStringLiteral("%1-Date:XX-XX-XX UTC:hh:mm RST:599 MHZ:XXXX SSB").arg(i), {}, {}});
    // The sample is 48 characters long, "Nota" and 44 times "X".
    g.filas.push_back({QStringLiteral("Nota"), {}, QStringLiteral("Nota") + QString(44, QLatin1Char('X')), {}, {}});
    d.grupos.push_back(g);
    d.tamanos = 11;
    d.tamanoDefecto = 5;
    d.verificaAntesDeGuardarComo = true;
    d.panelNovale = true;
    d.ayuda = QStringLiteral("Para imprimir sobre ETIQUETAS\n\n") + kAyudaGeneral;
    return d;
}

} // namespace

// Finds a group by its exact item text. The pointer goes into the grupos vector, so it lasts only
// while that vector is neither changed nor destroyed; nullptr means that the designer has no such
// group, as with "Titulo" in direcciones.
const GrupoDisenador *DescripcionDisenador::grupo(const QString &item) const
{
    for (const GrupoDisenador &g : grupos)
        if (g.item == item)
            return &g;
    return nullptr;
}

const DescripcionDisenador &descripcion(ClaseEtiqueta clase)
{
    // Indexed by the numeric value of clase, so the order here must be that of the enumeration,
    // and a new kind needs its entry in the matching place. Building on the first call lets the
    // help strings above be ready first, provided that no static initialiser of another source
    // file calls this.
    static const DescripcionDisenador kDescripciones[] = {qsl(), direcciones(), variosQso()};
    return kDescripciones[int(clase)];
}

QString nombreFila(const QString &item, int i)
{
    // The data rows take the plural "Datos" although their group is "Dato". A kind that is neither
    // "Titulo" nor "Dato" is named as a note. The number goes in as given, with no offset added.
    return (item == QLatin1String("Titulo") ? QStringLiteral("Titulo%1")
            : item == QLatin1String("Dato") ? QStringLiteral("Datos%1")
                                            : QStringLiteral("Nota%1"))
        .arg(i);
}

QString nombreCaja(const QString &item, int i)
{
    // Meant for groups with conTexto. A "Dato" has no text box, yet would get the name of a note's
    // box here.
    return (item == QLatin1String("Titulo") ? QStringLiteral("TituloEtiqueta%1") : QStringLiteral("TituloNota%1"))
        .arg(i);
}

// Built on nombreFila, so a row and its item on the label cannot drift apart in name.
QString nombreItem(const QString &item, int i) { return QStringLiteral("Texto") + nombreFila(item, i); }

} // namespace etiquetas
