#include "shell/OpcionesMenu.h"

namespace shell {

namespace {

QString avisoManual(const QString &de, const QString &manual)
{
    return QStringLiteral("-Para importar ") + de + QStringLiteral(" deberá imprimir el manual ") + manual +
           QStringLiteral(", de la carpeta del programa, donde se dan instrucciones ") +
           QStringLiteral("para una correcta importación.");
}

OpcionMenu modulo(const QString &titulo, const QString &descripcion, Requisito r, const QString &nombre,
                  Apertura a = Apertura::OcultaYCarga, const QString &parametro = {})
{
    OpcionMenu o;
    o.titulo = titulo;
    o.descripcion = descripcion;
    o.requisito = r;
    o.accion = Accion::Modulo;
    o.modulo = nombre;
    o.apertura = a;
    o.parametro = parametro;
    return o;
}

OpcionMenu programa(const QString &titulo, const QString &descripcion, Requisito r, Accion a,
                    const QString &fichero, const QString &aviso = {})
{
    OpcionMenu o;
    o.titulo = titulo;
    o.descripcion = descripcion;
    o.requisito = r;
    o.accion = a;
    o.programa = fichero;
    o.aviso = aviso;
    return o;
}

const QString kOrvalia = QStringLiteral("Orvalia.exe");

GrupoOpciones principal()
{
    const Requisito E = Requisito::Estacion;
    OpcionMenu salir;
    salir.titulo = QStringLiteral("SALIR");
    salir.accion = Accion::Salir;
    return {
        programa(QStringLiteral("Diplomas y Estadísticas"),
                 QStringLiteral(" Ejecuta ") + kOrvalia.left(kOrvalia.indexOf(QLatin1Char('.'))) +
                     QStringLiteral(" juntamente con Kz40"),
                 E, Accion::ProgramaExterno, kOrvalia),
        modulo(QStringLiteral("Gestión de Estaciones"),
               QStringLiteral(" Para dar de Alta, Consultar, Modificar o Borrar los datos de las fichas de Estaciones"), E,
               QStringLiteral("FEstaciones")),
        modulo(QStringLiteral("QSO en tiempo REAL - Ruedas"),
               QStringLiteral(" Para introducir contactos en tiempo real. Mantiene en una lista de pantalla los QSO realizados"),
               E, QStringLiteral("FQsos")),
        modulo(QStringLiteral("Gestión del Libro de Guardia"),
               QStringLiteral(" Para Altas, Consultas o Modificaciones de contactos en el Libro de Guardia en cualquier tiempo"),
               E, QStringLiteral("FLibroG")),
        modulo(QStringLiteral("Concursos"),
               QStringLiteral(" Para seleccionar o configurar un Concurso, gestionar los contactos e imprimir Listas y Hoja Resumen"),
               E, QStringLiteral("FConcursos")),
        modulo(QStringLiteral("Seleccionar o Crear Libro de G."),
               QStringLiteral(" Para introducir nuestros propios datos. Necesario para comenzar a trabajar"),
               Requisito::Nada, QStringLiteral("FBase")),
        modulo(QStringLiteral("Copias Seguridad"), QStringLiteral(" Para obtener y restaurar copias de seguridad en un soporte extraíble o una carpeta"),
               Requisito::Nada, QStringLiteral("CopiaSeg"), Apertura::ModalSobreMenu),
        modulo(QStringLiteral("Gestión de Países"),
               QStringLiteral(" Para Altas, Consultas o Modificaciones de Países o sus prefijos"), E, QStringLiteral("FPaises")),
        salir,
    };
}

GrupoOpciones utilidades()
{
    const Requisito E = Requisito::Estacion;
    OpcionMenu diseno;
    diseno.titulo = QStringLiteral("Diseño ETIQUETA o QSL de usuario");
    diseno.descripcion = QStringLiteral(
        " Para configurar la posición de las casillas y seleccionar los datos del QSO para imprimir en nuestra propia QSL");
    diseno.accion = Accion::PanelDiseno;
    OpcionMenu qsl = modulo(
        QStringLiteral("Imprimir ETIQUETAS QSL"),
        QStringLiteral(" Imprime las etiquetas de QSL almacenadas. Se puede seleccionar entre 10 formatos distintos de soportes de etiquetas"),
        E, QStringLiteral("imetiqsl"), Apertura::OcultaModalMuestra, QStringLiteral("QSL"));
    qsl.accion = Accion::ImprimeEtiquetas;
    qsl.aviso = QStringLiteral("   Los datos de las etiquetas a imprimir deben de haber sido previamente almacenados con la "
                               "opción 'IMPRIMIR QSL' de los diferentes módulos");
    OpcionMenu dir = modulo(
        QStringLiteral("Imprimir DIRECCIONES"),
        QStringLiteral(" Imprime las etiquetas de DIRECCIONES almacenadas. Se puede seleccionar entre 10 formatos distintos de soportes de etiquetas"),
        E, QStringLiteral("imetiqsl"), Apertura::OcultaModalMuestra, QStringLiteral("DIRECCIONES"));
    dir.accion = Accion::ImprimeEtiquetas;
    dir.aviso = QStringLiteral("   Los datos de las etiquetas a imprimir deben de haber sido previamente almacenados con la "
                               "opción 'IMPRIMIR DIRECCION' del módulo ESTACIONES");
    return {
        modulo(QStringLiteral("Imprimir dibujo para QSL"),
               QStringLiteral(" Imprime un dibujo seleccionado en tarjetas QSL en blanco"), E, QStringLiteral("QslBmp")),
        modulo(QStringLiteral("Calcular QRA LOCATOR"),
               QStringLiteral(" Para calcular el Locator conociendo Latitud y Longitud o por su situación geográfica en el "
                              "Mapa haciendo 'click' sobre su posición en el mismo"),
               Requisito::Nada, QStringLiteral("FLocator")),
        modulo(QStringLiteral("Actualizar estadísticas"),
               QStringLiteral(" Para actualizar las estadísticas que se muestran en tiempo real. Ejecutarlo regularmente o "
                              "cuando interesen datos precisos"),
               E, QStringLiteral("ActEstad"), Apertura::ModalSobreMenu),
        // The repair is the way out that the messages about a damaged file
        // name, the current book's own files included: it opens whatever
        // state those files are in, without loading the own station.
        modulo(QStringLiteral("Compactar Base de Datos"),
               QStringLiteral(" Para Reparar o Compactar una Base de Datos. Ejecutarlo regularmente con Trevian.Mdb para "
                              "disminuir su tamaño"),
               Requisito::Nada, QStringLiteral("RepRnum"), Apertura::ModalSobreMenu, QStringLiteral("REPARAR")),
        modulo(QStringLiteral("Renumerar Libro de Guardia"),
               QStringLiteral(" Renumera los QSO en función de la fecha y hora. No ejecutarlo hasta obtener las listas de "
                              "los concursos pendientes pues podría alterar el orden de los QSO"),
               E, QStringLiteral("RepRnum"), Apertura::ModalSobreMenu, QStringLiteral("RENUMERAR")),
        modulo(QStringLiteral("Convertir de versión anterior"),
               QStringLiteral(" Importa los QSO de una versión de Kz40 anterior. Solo se debe ejecutar una vez"),
               Requisito::EstacionYConfirmacion, QStringLiteral("ImporLog")),
        diseno,
        qsl,
        dir,
    };
}

GrupoOpciones importaciones()
{
    const Requisito C = Requisito::EstacionYConfirmacion;
    const Accion T = Accion::ProgramaYTermina;
    OpcionMenu kingwin =
        modulo(QStringLiteral("Importar de Kingwin"), QStringLiteral(" Para importar Libro de Guardia del programa Kingwin"), C,
               QStringLiteral("SelBases"), Apertura::OcultaModalMuestra, QStringLiteral("4"));
    kingwin.aviso = QStringLiteral("-Para importar del Kingwin se utilizará la utilidad genérica ") +
                    QStringLiteral("'Importar de DBase IV'.");
    const QString swislog = QStringLiteral("-Para importar del Swislog se utilizará la utilidad para ") +
                            QStringLiteral("'Importar ficheros de Texto' pero antes imprima el fichero ") +
                            QStringLiteral("Swislog.Txt de la carpeta del programa donde se dan instrucciones para una correcta importación");
    const QString otras =
        QStringLiteral("-Todos los programas son capaces de obtener una lista ") +
        QStringLiteral("del Libro de Guardia en ficheros de texto con extensión .Txt") + QStringLiteral("\n\n") +
        QStringLiteral("-Deberá previamente obtener una lista con dicha extensión e imprimir el manual ") +
        QStringLiteral("Talmise.Txt de la carpeta del programa donde se dan instrucciones para una correcta importación ") +
        QStringLiteral("con la utilidad 'Importar de Ficheros de Texto'.");
    return {
        modulo(QStringLiteral("Importar de DBase III"), QStringLiteral(" Para importar Libro de Guardia en DBase III"), C,
               QStringLiteral("SelBases"), Apertura::OcultaModalMuestra, QStringLiteral("3")),
        modulo(QStringLiteral("Importar de DBase IV"), QStringLiteral(" Para importar Libro de Guardia en DBase IV"), C,
               QStringLiteral("SelBases"), Apertura::OcultaModalMuestra, QStringLiteral("4")),
        programa(QStringLiteral("Importar de Access (Mdb)"),
                 QStringLiteral(" Para importar Libro de Guardia en Base de Datos MDB de Access"), C, T,
                 QStringLiteral("Forlane.exe"), avisoManual(QStringLiteral("de Access"), QStringLiteral("Forlane.Txt"))),
        programa(QStringLiteral("Importar de ADIF"),
                 QStringLiteral(" Para importar Libro de Guardia en el formato estándar de Radioficionado ADIF"), C, T,
                 QStringLiteral("Quenver.exe"), avisoManual(QStringLiteral("de ADIF"), QStringLiteral("Quenver.Txt"))),
        programa(QStringLiteral("Importar de Ficheros TXT"), QStringLiteral(" Para importar Libro de Guardia en ficheros de TEXTO"),
                 C, T, QStringLiteral("Talmise.exe"),
                 avisoManual(QStringLiteral("ficheros de Texto"), QStringLiteral("Talmise.Txt"))),
        programa(QStringLiteral("Importar de Trevian"), QStringLiteral(" Para importar Libro de Guardia del programa Trevian"), C,
                 T, QStringLiteral("Merovan.exe"), avisoManual(QStringLiteral("de Trevian"), QStringLiteral("Merovan.Txt"))),
        kingwin,
        programa(QStringLiteral("Importar de Swislog"), QStringLiteral(" Para importar Libro de Guardia del programa Swislog"), C,
                 T, QStringLiteral("Talmise.exe"), swislog),
        programa(QStringLiteral("Otras Importaciones"), QStringLiteral(" Para importar Libro de Guardia de cualquier Programa"),
                 C, T, QStringLiteral("Talmise.exe"), otras),
    };
}

} // namespace

const GrupoOpciones &opcionesMenu(GrupoMenu grupo)
{
    static const GrupoOpciones g[3] = {principal(), utilidades(), importaciones()};
    return g[int(grupo)];
}

QString textoConfirmaImportacion(const QString &indicativoLibro, const QString &indicativoEstacion)
{
    return QStringLiteral("Se van a importar datos al Libro de: ") + indicativoLibro + QStringLiteral("\n\n") +
           QStringLiteral("Con el indicativo: ") + indicativoEstacion + QStringLiteral("\n\n") +
           QStringLiteral("Pulse ACEPTAR si está conforme, pulse CANCELAR para anular la importación") +
           QStringLiteral("\n\n") +
           QStringLiteral("Si CANCELA la importación deberá ir a la opción 'Seleccionar o Crear Libro de G.' ") +
           QStringLiteral("y seleccionar el Libro e Indicativo correctos");
}

const std::array<OpcionDiseno, 4> &opcionesDiseno()
{
    static const std::array<OpcionDiseno, 4> o = {{
        {QStringLiteral("Diseño TARJETA QSL de usuario"), QStringLiteral("FQslUser"), Apertura::OcultaYCarga},
        {QStringLiteral("Diseño ETIQUETAS para QSL (Un QSO por etiqueta)"), QStringLiteral("Etiqueta"),
         Apertura::OcultaModalMuestra},
        {QStringLiteral("Diseño ETIQUETAS para Direcciones"), QStringLiteral("EtiqDirec"), Apertura::OcultaModalMuestra},
        {QStringLiteral("Diseño ETIQUETAS para QSL (Varios QSO por etiqueta)"), QStringLiteral("EtiqVQso"),
         Apertura::OcultaModalMuestra},
    }};
    return o;
}

} // namespace shell
