/*
 * Holds the Spanish texts of the contest editor: hints for boxes, frames and buttons, and captions
 * for the option checks. The functions are independent lookups that keep no state and change
 * nothing, so they may be called in any order. Boxes are looked up by index, options by enum
 * value, and frames and buttons by name. They differ in how they answer an unknown key: an empty
 * string for boxes and buttons, no value for frames, and the control name lookup for options.
 */
#include "contestdefs/TextosEditor.h"

#include <utility>

namespace contestdefs {

// The index is the box's position in the editor, so renumbering the boxes means renumbering these
// cases. Positions 9 to 34 and 54 to 59 have no text and, like any other unlisted number, give an
// empty string.
QString ayudaCaja(int i)
{
    switch (i) {
    case 0: return QStringLiteral(" Número asignado por el programa para su uso interno ");
    case 1: return QStringLiteral(" Para introducir el NOMBRE del CONCURSO");
    case 2: return QStringLiteral(" Edición del Concurso. Normalemente el año en que se celebra");
    case 3: return QStringLiteral(" Modo en que se trabaja el Concurso (SSB, CW, MIXTO, ETC.) ");
    case 4: return QStringLiteral(" Para introducir el Indicativo del QSL MANAGER si el Concurso lo tuviese");
    case 5: return QStringLiteral(" Para introducir la FECHA DE INICIO del concurso en formato 'ddmmaa' ");
    case 6: return QStringLiteral(" Para introducir la HORA DE INICIO del concurso.-La hora '00:00' es la 1ª hora del día");
    case 7: return QStringLiteral(" Para introducir la FECHA DE FINALIZACION del concurso en formato 'ddmmaa' ");
    case 8: return QStringLiteral(" Para introducir la HORA FINAL del concurso.- la hora '23:59' es la última hora del día");
    case 35: return QStringLiteral(" ¿ Se enviará número correlativo ?.-Con doble-click se alternan el 'SI' y el 'NO'");
    case 36: return QStringLiteral(" ¿ Se enviará el Qra-Locator PROPIO ?.-Con doble-click se alternan el 'SI' y el 'NO'");
    case 37: return QStringLiteral("¿ Se enviarán Letras, Palabras o Frases ?.-Con doble-click se alternan el 'SI' y el 'NO'");
    case 38: return QStringLiteral("¿ Se enviarán PUNTOS ?.-Con doble-click se alternan el 'SI' y el 'NO'");
    case 39: return QStringLiteral(" ¿ Se recibira número correlativo ?.-Con doble-click se alternan el 'SI' y el 'NO'");
    case 40: return QStringLiteral(" ¿ Se recibirá el Qra-Locator del CORRESPONSAL ?.-Doble-click alterna el 'SI' y el 'NO'");
    case 41: return QStringLiteral("¿ Se recibiran Letras, Palabras,Frases o Referencias?.-Con doble-click se alternan el 'SI' y el 'NO'");
    case 42: return QStringLiteral("¿ Se recibiran PUNTOS?.-Con doble-click se alternan el 'SI' y el 'NO'");
    case 43: return QStringLiteral("¿ Se puede repetir Estación ?.-Con doble-click se alternan el 'SI' y el 'NO'");
    case 44: return QStringLiteral("Horas transcurridas necesarias para repetir Estación.- 12 , 24  u otro intervalo ");
    case 45: return QStringLiteral("Letras, Palabras o Frases a enviar al CORRESPONSAL");
    case 46: return QStringLiteral("Contiene el último NUMERAL enviado");
    case 47: return QStringLiteral("¿ Se Utilizarán MULTIPLICADORES ?.-Con doble-click se alternan el 'SI' y el 'NO'");
    case 48: return QStringLiteral(" LOCATOR utilizado en el CONCURSO");
    case 49: return QStringLiteral(" QTH utilizado en el CONCURSO");
    case 50: return QStringLiteral("ESTACION BASE en situación de FIJA");
    case 51: return QStringLiteral("ESTACION BASE en situación de PORTABLE");
    case 52: return QStringLiteral("PREFIJO en situación de PORTABLE.- Por ejemplo EA4, F3, etc");
    case 53: return QStringLiteral("ESTACION BASE en situación de MÓVIL");
    case 60: return QStringLiteral("Comentario para salir en la Hoja Resumen del Concurso");
    default: return {};
    }
}

// Works in two stages. The switch gives the captions that belong to single options or small
// groups, and whatever it does not name drops to the range tests below. Several options share a
// caption, so a caption cannot be used to tell which option a check stands for.
QString rotuloOpcion(Opcion o)
{
    switch (o) {
    case Opcion::CadaPais: return QStringLiteral("País");
    case Opcion::CadaPrefijo: return QStringLiteral("Prefijo");
    case Opcion::CadaSubfijo: return QStringLiteral("Sufijo");
    case Opcion::CadaProv: return QStringLiteral("Prov.");
    case Opcion::CadaDistrito: return QStringLiteral("Distrito");
    case Opcion::CadaCq: return QStringLiteral("Zona CQ");
    case Opcion::Otros: return QStringLiteral("Otros");
    // The two groups differ only in Spanish gender: "alguna" for provinces and zones, "alguno" for
    // countries, prefixes and districts.
    case Opcion::ExcluirProv:
    case Opcion::ExcluirCq: return QStringLiteral("Excluir alguna");
    case Opcion::ExcluirPais:
    case Opcion::ExcluirPrefijo:
    case Opcion::ExcluirDistrito: return QStringLiteral("Excluir alguno");
    case Opcion::GestionManualMult: return QStringLiteral("Manual");
    case Opcion::GestionManualPuntos: return QStringLiteral("Gestión Manual");
    default: break;
    }
    // Each range includes both ends and relies on the enum keeping its family together, from the
    // country option to the "Otros" one. OtrosPorBanda, for instance, is the upper end of the
    // first range and gives "x Banda". An option inserted between two ends takes that family's
    // caption, so reordering the enum changes captions without any compile error.
    const int i = int(o);
    if (i >= int(Opcion::PaisPorBanda) && i <= int(Opcion::OtrosPorBanda)) return QStringLiteral("x Banda");
    if (i >= int(Opcion::PaisPorDia) && i <= int(Opcion::OtrosPorDia)) return QStringLiteral("x Día");
    if (i >= int(Opcion::PaisPorModo) && i <= int(Opcion::OtrosPorModo)) return QStringLiteral("x Modo");
    // An option named neither in the switch nor in a range ends here, so a newly added one shows
    // its control name until it gets a caption.
    return nombreControl(o);
}

// The optional separates two answers: an empty text for a listed frame that has no hint of its
// own, and no value for a name that is not listed. Callers must test for a value, not for an empty
// string, or the two cases merge.
std::optional<QString> ayudaMarco(const QString &nombre)
{
    static const std::pair<const char *, const char *> ayudas[] = {
        {"Frame3D3", "Para introducir los parámetros que configuran los Multiplicadores"},
        {"SSFrame6", "Para introducir los parámetros que configuran los Puntos, enviados o recibidos "},
        {"SeleccionConcurso", "Para Seleccionar un Concurso de la lista desplegada"},
        {"SSFrame1", ""}, {"SSFrame2", ""}, {"SSFrame3", ""}, {"SSFrame4", ""},
        {"Frame3D1", ""}, {"Frame3D2", ""}, {"PanelLetras", ""}, {"FrameMenu", ""},
    };
    // Names must match whole and in the same case. They are plain ASCII, so QLatin1String is
    // enough, while the hints carry accents, as in "parámetros", and need fromUtf8.
    for (const auto &[marco, ayuda] : ayudas)
        if (nombre == QLatin1String(marco))
            return QString::fromUtf8(ayuda);
    return std::nullopt;
}

// Unlike ayudaMarco, this gives a plain string, so a button without an entry, such as "Aceptar",
// cannot be told from one with an empty hint.
QString ayudaBoton(const QString &nombre)
{
    static const std::pair<const char *, const char *> ayudas[] = {
        {"AltaReg", " Para dar de ALTA un nuevo CONCURSO"},
        {"ConsultaReg", " Para realizar CONSULTAS sobre CONCURSOS"},
        {"ModificarReg", " Para realizar MODIFICACIONES en CONCURSOS ya definidos"},
        {"BorrarReg", " Para BORRAR este CONCURSO.- No se borran los QSO's realizados"},
        {"Amplia", " Para introducir NUEVOS QSO's o ver los ya realizados"},
        {"FinClientes", " Para SALIR al menu inicial"},
        {"ConfMult", "Configurar Provincias y Distritos válidos y exclusiones de países y prefijos"},
    };
    for (const auto &[boton, ayuda] : ayudas)
        if (nombre == QLatin1String(boton))
            return QString::fromUtf8(ayuda);
    return {};
}

} // namespace contestdefs
