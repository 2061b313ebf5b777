#include "ownstation/OperacionesLibro.h"

#include "ownstation/CamposEstacion.h"
#include "ownstation/FicherosLibro.h"
#include "shell/FicherosDanados.h"
#include "shell/PasosEsquema.h"
#include "shell/RegistroLibros.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FicheroPrivado.h"
#include "platform/db/Plantillas.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ownstation {

namespace {

const QString kEstacionBase = QStringLiteral("EstacionBase");
const QString kIndicativosPropios = QStringLiteral("IndicativosPropios");
const QString kLibrosGuardia = QStringLiteral("LibrosGuardia");
const QString kPorIndicativo = QStringLiteral("Indicativo = ?");
const QString kInformacion = QStringLiteral("INFORMACIÓN");
const QString kError = QStringLiteral("ERROR");
// A file of an earlier installation that a new book replaces is kept aside
// under this ending until the book is registered.
const QString kSufijoApartado = QStringLiteral(".old-kz40");
// The note of the files a book's creation puts in place: "<book>.crea-kz40".
const QString kSufijoNotaCreacion = QStringLiteral(".crea-kz40");

Resultado exito(const QString &texto)
{
    return {true, {texto, kInformacion, Mensaje::Icono::Informacion}, Resultado::kFocoAlta};
}

Resultado fallo(const QString &texto, int foco = Resultado::kFocoAlta, const QString &titulo = kError,
                Mensaje::Icono icono = Mensaje::Icono::Error)
{
    return {false, {texto, titulo, icono}, foco};
}

Resultado falloBase(const db::Error &e)
{
    return fallo(QStringLiteral("Error en la base de datos:\n\n") + e.message());
}

// The value a box text gives a field: text as typed (cut to size by the
// writer), a blank number or date as Null, a date from "dd-mm-yyyy".
QVariant valorPara(const db::FieldInfo &f, const QString &texto)
{
    if (f.isText())
        return texto.isEmpty() && !f.allowZeroLength ? QVariant() : QVariant(texto);
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    if (f.type == db::FieldType::Date) {
        const QDate d = QDate::fromString(t, QStringLiteral("dd-MM-yyyy"));
        return d.isValid() ? QVariant(d) : QVariant(t);
    }
    return t;
}

// Box i into the field named as EstacionBase field i; fields the target lacks are skipped.
void escribeFila(db::Recordset &rs, const std::vector<db::FieldInfo> &def, const QStringList &campos)
{
    for (size_t i = 0; i < def.size() && qsizetype(i) < campos.size(); ++i) {
        const int o = rs.ordinal(def[i].name);
        if (o >= 0)
            rs.setValue(o, valorPara(rs.fields()[size_t(o)], campos[qsizetype(i)]), db::Recordset::Overflow::Cut);
    }
}

QStringList leeFila(const db::Recordset &rs)
{
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QVariant v = rs.value(i);
        if (db::isNull(v))
            out << QString();
        else if (rs.fields()[size_t(i)].type == db::FieldType::Date)
            out << v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        else
            out << (v.toString().trimmed().isEmpty() ? QString() : v.toString());
    }
    return out;
}

// Adds or rewrites the first row of `tabla` whose Indicativo is `indicativo`.
void guardaFila(db::Database &b, const QString &tabla, const QString &indicativo,
                const std::vector<db::FieldInfo> &def, const QStringList &campos)
{
    db::Recordset rs = b.openDynaset(tabla, kPorIndicativo, {indicativo});
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    escribeFila(rs, def, campos);
    rs.update();
}

// The single own-station row: added when missing, else the first rewritten.
void guardaEstacionBase(db::Database &libro, const std::vector<db::FieldInfo> &def, const QStringList &campos)
{
    db::Recordset rs = libro.openDynaset(kEstacionBase);
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    escribeFila(rs, def, campos);
    rs.update();
}

QString rutaRegistro(const shell::Sesion &s)
{
    const QString r = shell::localizaRegistro(s.rutas.registro());
    if (!QFileInfo::exists(r))
        shell::CreaBaseLibrosGuardia(s.rutas);
    return shell::localizaRegistro(s.rutas.registro());
}

// Copies a template over `destino`; the old file goes only once the copy is made.
bool copiaPlantilla(const QString &plantilla, const QString &destino)
{
    const QString origen = db::plantilla(plantilla);
    if (!QFileInfo(origen).isFile())
        return false;
    return db::reemplazaPorCopiaPrivada(origen, destino, db::copiaDeTrabajo(destino));
}

// The first template that is not shipped; empty when all are there.
QString plantillaQueFalta()
{
    for (const FicheroLibro &f : ficherosLibro())
        if (!QFileInfo(db::plantilla(f.plantilla)).isFile())
            return f.plantilla;
    return {};
}

// The box whose value a table of the new book would refuse, with the reason;
// nullopt when every value fits. The tables are the template log's
// EstacionBase, IndicativosPropios and Control and the register's
// LibrosGuardia, the values as escribeFila writes them (texts cut to size).
std::optional<std::pair<int, QString>> valorRechazado(const QStringList &campos, const QString &registro)
{
    const FicheroLibro &libro = ficherosLibro()[0];
    db::Database plantilla = db::Database::open(db::plantilla(libro.plantilla), db::OpenMode::ReadOnly);
    db::Database reg = db::Database::open(registro, db::OpenMode::ReadOnly);
    const std::vector<db::FieldInfo> def = plantilla.fields(kEstacionBase);
    const std::vector<db::FieldInfo> destinos[] = {def, plantilla.fields(kIndicativosPropios),
                                                   reg.fields(kLibrosGuardia)};
    for (const std::vector<db::FieldInfo> &tabla : destinos) {
        for (size_t i = 0; i < def.size() && qsizetype(i) < campos.size(); ++i) {
            for (const db::FieldInfo &f : tabla) {
                if (f.name != def[i].name)
                    continue;
                try {
                    db::coerce(f, valorPara(f, campos[qsizetype(i)]), true);
                } catch (const db::Error &e) {
                    return std::pair{int(i), e.message()};
                }
            }
        }
    }
    if (const auto ultimo = plantilla.field(QStringLiteral("Control"), QStringLiteral("UltimoQso"))) {
        try {
            db::coerce(*ultimo, valorPara(*ultimo, campos.value(cNumeroUltimoQso)), true);
        } catch (const db::Error &e) {
            return std::pair{int(cNumeroUltimoQso), e.message()};
        }
    }
    return std::nullopt;
}

// The files of a new book, made beside their final names and put in place
// together at the end. Until then, or when a later step fails, undo() leaves
// the data folder as it was: files made are removed and files they replaced
// come back. Before the first is put in place, a note names them
// ("<book>.crea-kz40"), so that the next start can end or undo a creation
// a kill cut short (TerminaCreacionCortada).
class FicherosNuevos {
public:
    explicit FicherosNuevos(const QString &nota) : nota_(nota) {}
    ~FicherosNuevos()
    {
        if (!terminado_)
            deshaz();
    }
    // A template copied beside `destino`; false when the copy cannot be made.
    bool copia(const QString &plantilla, const QString &destino)
    {
        const QString origen = db::plantilla(plantilla);
        const QString tmp = db::copiaDeTrabajo(destino);
        QFile::remove(tmp);
        if (!QFileInfo(origen).isFile() || !db::copiaPrivada(origen, tmp))
            return false;
        ficheros_.push_back({destino, tmp, {}, false});
        return true;
    }
    // Where the file for `destino` is now: its copy until it is put in place.
    QString ruta(const QString &destino) const
    {
        for (const Fichero &f : ficheros_)
            if (f.destino == destino && !f.colocado)
                return f.temporal;
        return destino;
    }
    // Puts every copy in place; an old file it replaces is kept aside until
    // confirma(). False (with everything as before) when one cannot be placed.
    bool coloca()
    {
        if (!anota())
            return false;
        for (Fichero &f : ficheros_) {
            if (QFileInfo::exists(f.destino)) {
                f.anterior = f.destino + kSufijoApartado;
                QFile::remove(f.anterior);
                if (!QFile::rename(f.destino, f.anterior)) {
                    f.anterior.clear();
                    return false;
                }
            }
            if (!QFile::rename(f.temporal, f.destino))
                return false;
            f.colocado = true;
        }
        return true;
    }
    // The new book is complete: the replaced files go.
    void confirma()
    {
        for (const Fichero &f : ficheros_)
            if (!f.anterior.isEmpty())
                QFile::remove(f.anterior);
        QFile::remove(nota_);
        terminado_ = true;
    }
    void deshaz()
    {
        for (auto it = ficheros_.rbegin(); it != ficheros_.rend(); ++it) {
            if (it->colocado)
                QFile::remove(it->destino);
            QFile::remove(it->temporal);
            if (!it->anterior.isEmpty())
                QFile::rename(it->anterior, it->destino);
        }
        ficheros_.clear();
        QFile::remove(nota_);
        terminado_ = true;
    }

private:
    // The note: a line for each file the creation puts in place, its name
    // and whether it replaces a file already there ("1") or not ("0"), on
    // the disk before any of them moves.
    bool anota()
    {
        QFile::remove(nota_);
        QFile nota(nota_);
        if (!nota.open(QIODevice::WriteOnly | QIODevice::NewOnly, db::kFicheroPrivado))
            return false;
        QByteArray lineas;
        for (const Fichero &f : ficheros_)
            lineas += QFileInfo(f.destino).fileName().toUtf8() + (QFileInfo::exists(f.destino) ? "\t1\n" : "\t0\n");
        if (nota.write(lineas) != lineas.size() || !db::vuelcaADisco(nota)) {
            nota.close();
            QFile::remove(nota_);
            return false;
        }
        return true;
    }

    struct Fichero {
        QString destino, temporal, anterior;
        bool colocado;
    };
    QString nota_;
    std::vector<Fichero> ficheros_;
    bool terminado_ = false;
};

void fijaRutas(shell::Rutas &destino, const shell::Rutas &origen)
{
    for (const FicheroLibro &f : ficherosLibro())
        destino.*f.ruta = origen.*f.ruta;
}

} // namespace

// ------------------------------------------------------------------ reading

std::vector<db::FieldInfo> DefinicionEstacion(const QString &rutaLibro)
{
    db::Database b = db::Database::open(rutaLibro, db::OpenMode::ReadOnly);
    return b.fields(kEstacionBase);
}

std::optional<QStringList> LeeEstacionBase(const QString &rutaLibro)
{
    db::Database b = db::Database::open(rutaLibro, db::OpenMode::ReadOnly);
    db::Recordset rs = b.openDynaset(kEstacionBase);
    if (rs.eof())
        return std::nullopt;
    QStringList campos = leeFila(rs);
    rs.close();
    db::Recordset control = b.openDynaset(QStringLiteral("Control"));
    if (!control.eof() && campos.size() > cNumeroUltimoQso) {
        control.moveLast();
        campos[cNumeroUltimoQso] = control.text(QStringLiteral("UltimoQso"));
    }
    return campos;
}

QStringList ListaLibros(const shell::Rutas &rutas)
{
    QStringList out;
    const QString r = shell::localizaRegistro(rutas.registro());
    if (!QFileInfo::exists(r))
        return out;
    db::Database b = db::Database::open(r, db::OpenMode::ReadOnly);
    for (db::Recordset rs = b.openTable(kLibrosGuardia); !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("Indicativo"));
    return out;
}

QStringList ListaIndicativos(const QString &rutaLibro)
{
    QStringList out;
    db::Database b = db::Database::open(rutaLibro, db::OpenMode::ReadOnly);
    for (db::Recordset rs = b.openTable(kIndicativosPropios); !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("Indicativo"));
    return out;
}

std::optional<QString> LibroPrincipal(const QString &rutaLibro)
{
    db::Database b = db::Database::open(rutaLibro, db::OpenMode::ReadOnly);
    db::Recordset rs = b.openDynaset(QStringLiteral("Control"));
    if (rs.eof())
        return std::nullopt;
    rs.moveLast();
    return rs.text(QStringLiteral("LibroPrincipal"));
}

// --------------------------------------------------------------- operations

void TerminaCreacionCortada(const QString &carpetaDatos)
{
    const QDir dir(carpetaDatos);
    const QStringList notas = dir.entryList({QLatin1Char('*') + kSufijoNotaCreacion},
                                            QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    if (notas.isEmpty())
        return;
    QStringList registrados;
    try {
        registrados = ListaLibros(shell::Rutas::porDefecto(carpetaDatos));
    } catch (const db::Error &) {
        return;   // which creations ended is not known: every file stays
    }
    for (const QString &n : notas) {
        const QString libro = n.chopped(kSufijoNotaCreacion.size());
        if (!shell::indicativoValidoParaLibro(libro))
            continue;
        QStringList deLibro;
        const shell::Rutas rutas = shell::rutasLibro(carpetaDatos, libro);
        for (const FicheroLibro &f : ficherosLibro())
            deLibro << QFileInfo(rutas.*f.ruta).fileName();
        QFile nota(dir.filePath(n));
        if (!nota.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lineas = nota.readAll().split('\n');
        nota.close();
        const bool hecha = registrados.contains(libro);
        for (const QByteArray &l : lineas) {
            const QList<QByteArray> campos = l.split('\t');
            const QString nombre = QString::fromUtf8(campos.value(0));
            if (campos.size() != 2 || !deLibro.contains(nombre))
                continue;   // only the book's own files are touched
            const QString fichero = dir.filePath(nombre), anterior = fichero + kSufijoApartado;
            if (hecha)
                QFile::remove(anterior);
            else if (campos[1] == "1") {
                // The earlier file is set aside, or still in its place.
                if (QFileInfo::exists(anterior))
                    db::renombraADisco(anterior, fichero);
            } else {
                QFile::remove(fichero);   // there was none: any file of that name is the creation's
            }
        }
        QFile::remove(dir.filePath(n));
    }
}

Resultado CreaLibroGuardia(shell::Sesion &s, const QStringList &campos, const PreguntaConservar &conservar)
{
    const QString libro = libroDeIndicativo(campos.value(cIndicativo));
    // The call names four files: nothing but callsign characters may reach a path.
    if (!libroValido(libro))
        return fallo(QStringLiteral("El indicativo \"%1\" no sirve para nombrar un Libro de Guardia.\n\n"
                                    "Sólo se admiten letras y cifras, hasta 10, con la barra y el "
                                    "prefijo o sufijo que se quitan para el nombre del Libro.")
                         .arg(libro),
                     cIndicativo, QStringLiteral("VERIFICAR INDICATIVO"));
    try {
        const QString registro = rutaRegistro(s);
        {
            db::Database reg = db::Database::open(registro);
            if (!reg.openDynaset(kLibrosGuardia, kPorIndicativo, {libro}).eof())
                return fallo(QStringLiteral("Ya existe un Libro de Guardia con este indicativo\n\n"), cIndicativo,
                             QString(), Mensaje::Icono::Ninguno);
        }
        // Every template is looked for before any question, so that no file of
        // an earlier installation is given up for a copy that cannot be made.
        const QString falta = plantillaQueFalta();
        const auto sinPlantilla = [](const QString &p) {
            return fallo(QStringLiteral("NO se ha encontrado el fichero %1\n\n"
                                        "No es posible crear nuevos Libros de Guardia\n\n").arg(p));
        };
        if (!falta.isEmpty())
            return sinPlantilla(falta);

        // Every value is tried against the tables it goes to before any file is made.
        if (const auto rechazo = valorRechazado(campos, registro))
            return fallo(QStringLiteral("%1\n\nNo se ha creado el Libro de Guardia").arg(rechazo->second),
                         rechazo->first, QStringLiteral("VERIFICAR DATOS"));

        const shell::Rutas nuevas = shell::rutasLibro(s.rutas.datos, libro);
        // Undone on any return before confirma().
        FicherosNuevos ficheros(QDir(s.rutas.datos).filePath(libro + kSufijoNotaCreacion));
        for (const FicheroLibro &f : ficherosLibro()) {
            const QString destino = nuevas.*f.ruta;
            if (QFileInfo::exists(destino) && conservar(preguntaConservar(f, libro)))
                continue;
            if (!ficheros.copia(f.plantilla, destino))
                return sinPlantilla(f.plantilla);
        }

        const QString rutaLog = ficheros.ruta(nuevas.RutaLibro);
        const std::vector<db::FieldInfo> def = DefinicionEstacion(rutaLog);
        {
            db::Database log = db::Database::open(rutaLog);
            log.beginTrans();
            try {
                guardaEstacionBase(log, def, campos);
                guardaFila(log, kIndicativosPropios, campos.value(cIndicativo), def, campos);
                db::Recordset control = log.openDynaset(QStringLiteral("Control"));
                if (!control.eof()) {
                    control.moveLast();
                    control.edit();
                    control.setValue(QStringLiteral("UltimoQso"),
                                     valorPara(control.fields()[size_t(control.ordinal(QStringLiteral("UltimoQso")))],
                                               campos.value(cNumeroUltimoQso)));
                    control.setValue(QStringLiteral("LibroPrincipal"), libro, db::Recordset::Overflow::Cut);
                    control.update();
                }
                log.commitTrans();
            } catch (...) {
                log.rollback();
                throw;
            }
        }
        if (!ficheros.coloca())
            return fallo(QStringLiteral("No se han podido colocar los ficheros del nuevo Libro de Guardia en %1\n\n"
                                        "No se ha creado el Libro de Guardia")
                             .arg(QDir::toNativeSeparators(s.rutas.datos)));
        {
            // The register's row and its current book in one transaction.
            db::Database reg = db::Database::open(registro);
            reg.beginTrans();
            try {
                db::Recordset rs = reg.openDynaset(kLibrosGuardia, kPorIndicativo, {libro});
                rs.addNew();
                escribeFila(rs, def, campos);
                rs.setValue(0, libro);
                rs.update();
                db::Recordset actual = reg.openTable(QStringLiteral("LibroActual"));
                if (actual.eof())
                    actual.addNew();
                else
                    actual.edit();
                actual.setValue(QStringLiteral("LibroActual"), libro);
                actual.update();
                reg.commitTrans();
            } catch (...) {
                reg.rollback();
                throw;
            }
        }
        ficheros.confirma();
        fijaRutas(s.rutas, nuevas);
        s.IndicativoLibro = libro;
    } catch (const db::Error &e) {
        return falloBase(e);
    }
    return exito(QStringLiteral("El nuevo Libro de Guardia ha sido creado"));
}

Resultado ModificaEstacionLibro(shell::Sesion &s, const QStringList &cajas)
{
    try {
        const std::vector<db::FieldInfo> def = DefinicionEstacion(s.rutas.RutaLibro);
        QStringList campos = cajas;
        QString indicativo;
        {
            db::Database log = db::Database::open(s.rutas.RutaLibro);
            // The call stays as stored: its box takes no key while the station is modified.
            {
                db::Recordset actual = log.openDynaset(kEstacionBase);
                const QString guardado = actual.eof() ? QString() : actual.text(QStringLiteral("Indicativo"));
                if (!guardado.isEmpty() && campos.size() > cIndicativo)
                    campos[cIndicativo] = guardado;
            }
            indicativo = campos.value(cIndicativo);
            guardaEstacionBase(log, def, campos);
            // The book call's own-call row follows too, so that switching to
            // another own call and back brings the change back.
            guardaFila(log, kIndicativosPropios, indicativo, def, campos);
        }
        if (indicativo == s.IndicativoLibro) {
            db::Database reg = db::Database::open(rutaRegistro(s));
            guardaFila(reg, kLibrosGuardia, indicativo, def, campos);
        }
    } catch (const db::Error &e) {
        return falloBase(e);
    }
    return exito(QStringLiteral("Los datos de la Estación han sido modificados"));
}

Resultado BorraLibroGuardia(shell::Sesion &s, const QDateTime &ahoraLocal, const BorraFichero &borra)
{
    const QString falta = plantillaQueFalta();
    if (!falta.isEmpty())
        return fallo(QStringLiteral("NO se ha encontrado el fichero %1\n\n"
                                    "No es posible borrar el Libro de Guardia\n\n").arg(falta));
    const QString carpeta = carpetaBorrados(s.rutas.datos);
    if (!db::creaCarpetaPrivada(carpeta))
        return fallo(QStringLiteral("No se puede crear la carpeta %1\n\nEl Libro de Guardia no se ha borrado").arg(carpeta));

    // Every file is kept in LibrosBorrados before any is deleted.
    const QString st = sello(ahoraLocal);
    QStringList copias, copiasDe;
    for (const FicheroLibro &f : ficherosLibro()) {
        const QString origen = s.rutas.*f.ruta;
        if (!QFileInfo::exists(origen))
            continue;
        const QString copia = QDir(carpeta).filePath(nombreBorrado(origen, st));
        if (QFileInfo::exists(copia) || !db::copiaPrivada(origen, copia)) {
            for (const QString &c : std::as_const(copias))
                QFile::remove(c);
            return fallo(QStringLiteral("No se ha podido guardar la copia de %1 en LibrosBorrados\n\n"
                                        "El Libro de Guardia no se ha borrado")
                             .arg(QFileInfo(origen).fileName()));
        }
        copias << copia;
        copiasDe << origen;
    }

    const auto quitaCopias = [&copias] {
        for (const QString &c : std::as_const(copias))
            QFile::remove(c);
    };

    // The register is changed in a transaction that commits only once every
    // file of the book is gone: a file that cannot be removed brings the
    // removed ones back from their copies and leaves the book as it was.
    const QString borrado = s.IndicativoLibro;
    try {
        db::Database reg = db::Database::open(rutaRegistro(s));
        reg.beginTrans();
        try {
            db::Recordset fila = reg.openDynaset(kLibrosGuardia, kPorIndicativo, {borrado});
            if (!fila.eof())
                fila.deleteRecord();
            db::Recordset actual = reg.openDynaset(QStringLiteral("LibroActual"));
            if (!actual.eof()) {
                actual.edit();
                actual.setValue(QStringLiteral("LibroActual"), QString());
                actual.update();
            }
            std::vector<std::pair<QString, QString>> quitados;   // file, its copy
            for (qsizetype i = 0; i < copias.size(); ++i) {
                const QString origen = copiasDe[i];
                if (!borra(origen)) {
                    for (const auto &[fichero, copia] : quitados)
                        db::copiaPrivada(copia, fichero);
                    reg.rollback();
                    quitaCopias();
                    return fallo(QStringLiteral("No se ha podido borrar el fichero %1\n\n"
                                                "El Libro de Guardia no se ha borrado")
                                     .arg(QDir::toNativeSeparators(origen)));
                }
                quitados.emplace_back(origen, copias[i]);
            }
            reg.commitTrans();
        } catch (...) {
            if (reg.inTransaction())
                reg.rollback();
            throw;
        }
    } catch (const db::Error &e) {
        // Files already removed come back: nothing of the book is lost.
        for (qsizetype i = 0; i < copias.size(); ++i)
            if (!QFileInfo::exists(copiasDe[i]))
                db::copiaPrivada(copias[i], copiasDe[i]);
        quitaCopias();
        return falloBase(e);
    }

    QStringList sinInstalar;
    for (const FicheroLibro &f : ficherosLibro()) {
        const QString trabajo = QDir(s.rutas.datos).filePath(f.copiaTrabajo);
        s.rutas.*f.ruta = trabajo;
        if (!copiaPlantilla(f.plantilla, trabajo))
            sinInstalar << f.copiaTrabajo;
    }
    s.IndicativoLibro.clear();
    if (!sinInstalar.isEmpty())
        return fallo(QStringLiteral("El Libro de Guardia se ha borrado, pero no se han podido instalar las copias de "
                                    "trabajo: %1").arg(sinInstalar.join(QStringLiteral(", "))));
    return {true, {}, Resultado::kFocoAlta};
}

Resultado SeleccionaLibro(shell::Sesion &s, const QString &libro)
{
    if (libro.isEmpty())
        return fallo(QStringLiteral("No se ha seleccionado ningún Libro de Guardia"));
    if (libro == s.IndicativoLibro)
        return fallo(QStringLiteral("El Librode Guardia seleccionado ya está presente"));
    if (!libroValido(libro))
        return fallo(QStringLiteral("El indicativo \"%1\" no sirve para nombrar un Libro de Guardia").arg(libro));
    try {
        const shell::Rutas nuevas = shell::rutasLibro(s.rutas.datos, libro);
        for (const FicheroLibro &f : ficherosLibro())
            if (!QFileInfo::exists(nuevas.*f.ruta))
                return fallo(QStringLiteral("NO se ha encontrado el fichero %1\n\n"
                                            "El Libro de Guardia de %2 no está disponible")
                                 .arg(QFileInfo(nuevas.*f.ruta).fileName(), libro));
        // The book is available only when it opens: its files pass the
        // start's checks and its log holds the own station the windows need.
        const QString noDisponible = QStringLiteral("El Libro de Guardia de %1 no está disponible.").arg(libro);
        for (const FicheroLibro &f : ficherosLibro())
            if (const QString dano = shell::DanoDeFichero(nuevas, nuevas.*f.ruta); !dano.isEmpty())
                return fallo(db::mensajeFicheroDanado(nuevas.*f.ruta, dano, noDisponible));
        if (db::Database::open(nuevas.RutaLibro, db::OpenMode::ReadOnly)
                .scalar(QStringLiteral("SELECT count(*) FROM EstacionBase"))
                .toInt()
            == 0)
            return fallo(db::mensajeFicheroDanado(
                nuevas.RutaLibro, QStringLiteral("está dañado: su tabla EstacionBase no tiene la Estación Base del libro"),
                noDisponible));
        const std::optional<QString> principal = LibroPrincipal(nuevas.RutaLibro);
        const QString registro = rutaRegistro(s);
        shell::GuardaLibroActual(registro, libro);
        fijaRutas(s.rutas, nuevas);
        if (principal)
            s.IndicativoLibro = *principal;
    } catch (const db::Error &e) {
        return falloBase(e);
    }
    return exito(QStringLiteral("El Libro de Guardia está disponible"));
}

Resultado AgregaIndicativoPropio(shell::Sesion &s, const QStringList &campos)
{
    try {
        const std::vector<db::FieldInfo> def = DefinicionEstacion(s.rutas.RutaLibro);
        db::Database log = db::Database::open(s.rutas.RutaLibro);
        db::Recordset rs = log.openDynaset(kIndicativosPropios, kPorIndicativo, {campos.value(cIndicativo)});
        if (!rs.eof())
            return fallo(QStringLiteral("El indicativo ya esta incluido en el Libro"), cIndicativo);
        guardaEstacionBase(log, def, campos);
        rs.addNew();
        escribeFila(rs, def, campos);
        rs.update();
    } catch (const db::Error &e) {
        return falloBase(e);
    }
    return exito(QStringLiteral("El nuevo indicativo ha sido añadido"));
}

Resultado CambiaIndicativoPropio(shell::Sesion &s, const QString &seleccionado, const QString &enUso)
{
    if (seleccionado.isEmpty())
        return fallo(QStringLiteral("No se ha seleccionado ningún Indicativo"));
    if (seleccionado == enUso)
        return fallo(QStringLiteral("El Indicativo seleccionado ya está presente"));
    try {
        db::Database log = db::Database::open(s.rutas.RutaLibro);
        db::Recordset rs = log.openDynaset(kIndicativosPropios, kPorIndicativo, {seleccionado});
        if (!rs.eof()) {
            QStringList campos;
            std::vector<db::FieldInfo> def;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                def.push_back(rs.fields()[size_t(i)]);
                campos << (db::isNull(rs.value(i)) ? QString() : rs.value(i).toString());
            }
            guardaEstacionBase(log, def, campos);
        }
    } catch (const db::Error &e) {
        return falloBase(e);
    }
    return exito(QStringLiteral("El Indicativo seleccionado está disponible"));
}

QString PasosAlSalir(const shell::Sesion &s)
{
    std::vector<shell::PasoEsquema> pasos;
    for (const shell::PasoEsquema &p : shell::pasosCadaActivacion())
        if (p.nombre == QLatin1String("CreaCamposModosUsuario") || p.nombre == QLatin1String("CreaCamposMemoriasCat"))
            pasos.push_back(p);
    const shell::RutasEsquema rutas{s.rutas.RutaLibro, s.rutas.RutaConcursos, s.rutas.RutaPaises,
                                    s.rutas.estaciones(), shell::localizaRegistro(s.rutas.registro()), s.rutas.cat()};
    return shell::ejecutaPasos(pasos, rutas).resumenFallos();
}

} // namespace ownstation
