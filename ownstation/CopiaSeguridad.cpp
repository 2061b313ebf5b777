#include "ownstation/CopiaSeguridad.h"

#include "ownstation/OperacionesLibro.h"
#include "ownstation/Renumeracion.h"
#include "shell/RegistroLibros.h"
#include "stations/IndicativosLibro.h"

#include "qso/Avisador.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FicheroPrivado.h"
#include "platform/db/Mantenimiento.h"
#include "platform/db/Plantillas.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <memory>
#include <optional>

namespace ownstation {

namespace {

const QString kNoValida = QStringLiteral("La copia de Seguridad NO ES VALIDA ");
const QString kNoInsertado = QStringLiteral("Disquete no insertado.- ");
const QString kProtegido = QStringLiteral("Disquete protegido para escritura.- ");
const QString kIndeterminado = QStringLiteral("Error indeterminado en Disquete.- ");
const QString kNoEncontrado = QStringLiteral("No se ha encontrado el Volumen.- ");
// The restore writes "<database>.recupera-kz40" beside the database it
// restores, and beside the safety copy it replaces.
const QString kSufijoRecuperacion = QStringLiteral(".recupera-kz40");

void critico(ServiciosCopia &s, const QString &texto)
{
    s.avisos->mensaje(ui::Aviso{texto, QString(), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar});
}

// The retry dialog: true for OK (try again), false for Cancel.
bool reintenta(ServiciosCopia &s, const QString &causa)
{
    return s.avisos->mensaje(ui::Aviso{causa + kTextoReintento, QStringLiteral("ERROR"), ui::Icono::Pregunta,
                                       ui::Botones::AceptarCancelar, ui::Respuesta::Aceptar})
           == ui::Respuesta::Aceptar;
}

void pideVolumen(ServiciosCopia &s, int volumen)
{
    s.avisos->mensaje(ui::Aviso{TextoInsertaVolumen(volumen), QString(), ui::Icono::Ninguno, ui::Botones::Aceptar,
                                ui::Respuesta::Aceptar});
}

void fase(ServiciosCopia &s, const QString &texto)
{
    if (s.fase)
        s.fase(texto);
}

// The file of `carpeta` named `nombre` in any case; empty when there is none.
QString buscaEnCarpeta(const QString &carpeta, const QString &nombre)
{
    const QDir dir(carpeta);
    if (dir.exists(nombre))
        return dir.filePath(nombre);
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden))
        if (f.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

// The database a work file of the program named `nombre` stands for: a
// restore's copy, a repair's or compaction's files, a copy being put in
// place; empty (or no database name) when `nombre` is no work file.
QString baseDelTrabajo(const QString &nombre)
{
    if (nombre.endsWith(kSufijoRecuperacion))
        return nombre.chopped(kSufijoRecuperacion.size());
    if (const QString de = db::leftoverOf(nombre); !de.isEmpty())
        return de;
    return db::destinoDeCopiaDeTrabajo(nombre);
}

// Percentage of `hechos` out of `total`.
int porcentaje(qint64 hechos, qint64 total) { return total > 0 ? int(std::min(hechos, total) * 100 / total) : 100; }

// ---- backup

// Whether `nombre` is the work name a volume is written under in a folder
// ("KzSegV40.001.tmp-kz40").
bool esVolumenEnCurso(const QString &nombre)
{
    return EsNombreVolumen(db::destinoDeCopiaDeTrabajo(nombre));
}

class Salvado {
public:
    Salvado(const QString &carpeta, qint32 identificador, const QString &fichero, ServiciosCopia &s)
        : carpeta_(carpeta), identificador_(identificador), fichero_(fichero), s_(s)
    {
    }
    // A backup into a folder that did not end whole takes its volumes away:
    // the earlier backup stays as it was.
    ~Salvado()
    {
        cierra();
        if (enCarpeta_ && !terminado_)
            for (int v = 1; v <= volumen_; ++v)
                QFile::remove(QDir(carpeta_).filePath(db::copiaDeTrabajo(NombreVolumen(kRaizCopia, v))));
    }

    // Begins the next volume; `restantes` is the header's remaining length.
    bool nuevoVolumen(qint64 restantes)
    {
        if (!cierra()) {
            critico(s_, QStringLiteral("Error de escritura en el Disquete.- ") + kNoValida);
            return false;
        }
        if (volumen_ >= kMaxVolumenes) {
            critico(s_, QStringLiteral("La copia necesita más de %1 volúmenes.- ").arg(kMaxVolumenes) + kNoValida);
            return false;
        }
        ++volumen_;
        pideVolumen(s_, volumen_);
        for (;;) {
            QString causa;
            if (!s_.soporte->presente(carpeta_))
                causa = kNoInsertado;
            else if (s_.soporte->protegido(carpeta_))
                causa = kProtegido;
            else {
                QFile prueba(QDir(carpeta_).filePath(QStringLiteral("test_kz")));
                if (prueba.open(QIODevice::WriteOnly)) {
                    prueba.close();
                    prueba.remove();
                    break;
                }
                causa = kIndeterminado;
            }
            if (!reintenta(s_, causa))
                return false;
        }
        const QDir dir(carpeta_);
        if (volumen_ == 1)
            enCarpeta_ = !s_.soporte->extraible(carpeta_);
        if (enCarpeta_) {
            // The earlier backup stays until this one is whole; the work
            // volumes of a backup cut short here go.
            if (volumen_ == 1)
                for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden))
                    if (esVolumenEnCurso(f))
                        QFile::remove(dir.filePath(f));
        } else {
            // Only volume files go: the medium may hold the operator's own
            // files. This backup's volumes already written on it stay.
            for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden)) {
                if (!EsNombreVolumen(f))
                    continue;
                bool nuestro = false;
                for (int v = 1; v < volumen_ && !nuestro; ++v)
                    nuestro = f.compare(NombreVolumen(kRaizCopia, v), Qt::CaseInsensitive) == 0;
                if (!nuestro)
                    QFile::remove(dir.filePath(f));
            }
        }
        const qint64 libres = std::min(s_.soporte->bytesLibres(carpeta_), kMaxBytesCabecera);
        if (libres <= kCabeceraVolumen) {
            critico(s_, QStringLiteral("No queda sitio en el soporte para el volumen %1.- ").arg(volumen_) + kNoValida);
            return false;
        }
        CabeceraVolumen c;
        c.volumen = NombreVolumen(kRaizCopia, volumen_);
        c.fichero = fichero_;
        c.identificador = identificador_;
        c.restantes = restantes;
        c.libres = libres;
        c.carpeta = QDir::toNativeSeparators(QFileInfo(origenCarpeta).absoluteFilePath());
        // A volume is a whole copy of a database: its owner's only, as the
        // databases are, from the moment it exists.
        salida_ = std::make_unique<QFile>(dir.filePath(enCarpeta_ ? db::copiaDeTrabajo(c.volumen) : c.volumen));
        if (!salida_->open(QIODevice::WriteOnly | QIODevice::NewOnly, db::kFicheroPrivado)
            || salida_->write(ComponeCabecera(c)) != kCabeceraVolumen) {
            critico(s_, QStringLiteral("Error de escritura en el Disquete.- ") + kNoValida);
            return false;
        }
        sitio_ = libres - kCabeceraVolumen;
        return true;
    }

    bool escribe(const QByteArray &datos)
    {
        if (salida_->write(datos) != datos.size()) {
            critico(s_, QStringLiteral("Error de escritura en el Disquete.- ") + kNoValida);
            return false;
        }
        sitio_ -= datos.size();
        return true;
    }

    // The volume being written, closed with its bytes on the medium.
    bool cierra()
    {
        if (!salida_)
            return true;
        const bool ok = db::vuelcaADisco(*salida_);
        salida_->close();
        salida_.reset();
        return ok;
    }

    // The last volume is closed: in a folder, the whole set takes the
    // volumes' names (volume 1 last, so that until then the earlier backup
    // restores as it was), then the earlier backup's other volumes go.
    bool termina()
    {
        if (!cierra())
            return false;
        if (enCarpeta_) {
            const QDir dir(carpeta_);
            QStringList nuestros;
            for (int v = 1; v <= volumen_; ++v)
                nuestros << NombreVolumen(kRaizCopia, v);
            for (int v = volumen_; v >= 1; --v) {
                const QString &nombre = nuestros[v - 1];
                // A volume of the same name in another case would stay beside it.
                for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden))
                    if (f != nombre && f.compare(nombre, Qt::CaseInsensitive) == 0)
                        QFile::remove(dir.filePath(f));
                if (!db::renombraADisco(dir.filePath(db::copiaDeTrabajo(nombre)), dir.filePath(nombre)))
                    return false;
            }
            for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden))
                if (EsNombreVolumen(f) && !nuestros.contains(f))
                    QFile::remove(dir.filePath(f));
        }
        terminado_ = true;
        return true;
    }

    qint64 sitio() const { return sitio_; }
    QString origenCarpeta;

private:
    QString carpeta_;
    qint32 identificador_;
    QString fichero_;
    ServiciosCopia &s_;
    std::unique_ptr<QFile> salida_;
    int volumen_ = 0;
    qint64 sitio_ = 0;
    bool enCarpeta_ = false;   // decided at volume 1: a folder, not a removable medium
    bool terminado_ = false;
};

// ---- restore

class Lectura {
public:
    Lectura(const Recuperacion &r, ServiciosCopia &s) : r_(r), s_(s) {}

    // Opens volume `volumen_ + 1` (asking for it from volume 2 on) and reads
    // its header. False after the message or the operator's Cancel.
    bool abreSiguiente(CabeceraVolumen &cabecera)
    {
        entrada_.reset();
        ++volumen_;
        if (volumen_ > kMaxVolumenes)
            return false;
        if (volumen_ > 1)
            pideVolumen(s_, volumen_);
        abierto_ = NombreVolumen(r_.raiz, volumen_);
        for (;;) {
            QString causa;
            if (!s_.soporte->presente(r_.carpetaVolumenes))
                causa = kNoInsertado;
            else {
                const QString ruta = buscaEnCarpeta(r_.carpetaVolumenes, abierto_);
                if (ruta.isEmpty())
                    causa = kNoEncontrado;
                else {
                    entrada_ = std::make_unique<QFile>(ruta);
                    if (entrada_->open(QIODevice::ReadOnly))
                        break;
                    entrada_.reset();
                    causa = kIndeterminado;
                }
            }
            if (!reintenta(s_, causa))
                return false;
        }
        const QByteArray b = entrada_->read(kCabeceraVolumen);
        if (b.size() != kCabeceraVolumen) {
            critico(s_, QStringLiteral("Error en el Disquete.- ") + kNoValida);
            entrada_.reset();
            return false;
        }
        cabecera = LeeCabecera(b);
        restantes_ = entrada_->size() - kCabeceraVolumen;
        return true;
    }

    // The next volume, with the three tests; a wrong one is asked for again.
    bool siguiente()
    {
        for (;;) {
            CabeceraVolumen c;
            if (!abreSiguiente(c))
                return false;
            QString falla;
            if (c.volumen != abierto_)
                falla = QStringLiteral("Número de Volumen incorrecto");
            if (c.identificador != r_.primera.identificador)
                falla = QStringLiteral("El número de Volumen es correcto pero este disquete no pertenece a esta Copia de "
                                       "Seguridad");
            if (c.fichero != r_.primera.fichero)
                falla = QStringLiteral("Este disquete no pertenece a esta Copia de Seguridad");
            if (falla.isEmpty())
                return true;
            entrada_.reset();
            --volumen_;
            if (s_.avisos->mensaje(ui::Aviso{falla + QLatin1Char(' ') + kTextoReintento, QStringLiteral("ERROR"),
                                             ui::Icono::Pregunta, ui::Botones::AceptarCancelar,
                                             ui::Respuesta::Aceptar})
                != ui::Respuesta::Aceptar)
                return false;
        }
    }

    qint64 restantes() const { return restantes_; }
    QFile *entrada() const { return entrada_.get(); }
    void gastados(qint64 n) { restantes_ -= n; }

private:
    const Recuperacion &r_;
    ServiciosCopia &s_;
    std::unique_ptr<QFile> entrada_;
    QString abierto_;
    int volumen_ = 0;
    qint64 restantes_ = 0;
};

// The names of the program's own databases in `carpetaDatos`, there or not:
// those the folder holds, the shipped and shared ones, the register and the
// four files of every book of the register. A backup brings back a lost one.
QStringList basesDelPrograma(const QString &carpetaDatos)
{
    QStringList bases = BasesDeCarpeta(carpetaDatos);
    auto anade = [&bases](const QString &nombre) {
        for (const QString &b : std::as_const(bases))
            if (b.compare(nombre, Qt::CaseInsensitive) == 0)
                return;
        bases << nombre;
    };
    // The shipped defaults hold texts too (the municipalities' licence and
    // attribution), which must stay as they were shipped.
    for (const QString &f : db::ficherosPorDefecto())
        if (EsNombreDeBase(f))
            anade(f);
    const shell::Rutas porDefecto = shell::Rutas::porDefecto(carpetaDatos);
    anade(QFileInfo(porDefecto.registro()).fileName());
    QStringList libros;
    try {
        libros = ListaLibros(porDefecto);
    } catch (const db::Error &) { // no register, or one that cannot be read: its books are not offered
    }
    for (const QString &libro : std::as_const(libros)) {
        if (!shell::indicativoValidoParaLibro(libro))
            continue;
        const shell::Rutas r = shell::rutasLibro(carpetaDatos, libro);
        for (const QString *ruta : {&r.RutaLibro, &r.RutaPaises, &r.RutaDiplomas, &r.RutaConcursos})
            anade(QFileInfo(*ruta).fileName());
    }
    bases.sort(Qt::CaseInsensitive);
    return bases;
}

// The database of `carpetaDatos` a volume's file name stands for; empty when
// none (the operator was told).
QString destinoDe(const QString &nombre, const QString &carpetaDatos, ServiciosCopia &s)
{
    const auto rechaza = [&] {
        critico(s, QStringLiteral("La copia de seguridad es de \"%1\", que no es una base de datos de la carpeta de "
                                  "datos (%2). No se recupera nada.")
                       .arg(nombre, QDir::toNativeSeparators(carpetaDatos)));
        return QString();
    };
    // The name comes from the medium: no folder part, no way out of the data folder.
    if (nombre.isEmpty() || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\'))
        || nombre.contains(QLatin1Char(':')) || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return rechaza();
    const QStringList bases = basesDelPrograma(carpetaDatos);
    for (const QString &b : bases)
        if (b.compare(nombre, Qt::CaseInsensitive) == 0)
            return b;
    if (nombre.size() < 12)
        return rechaza();
    // A longer name keeps 12 characters in the header.
    QStringList candidatos;
    for (const QString &b : bases)
        if (b.startsWith(nombre, Qt::CaseInsensitive))
            candidatos << b;
    if (candidatos.isEmpty())
        return rechaza();
    if (candidatos.size() == 1)
        return candidatos.first();
    const QString elegido = s.eligeFichero ? s.eligeFichero(candidatos) : QString();
    return candidatos.contains(elegido) ? elegido : QString();
}

} // namespace

// ------------------------------------------------------------------ medium

qint64 SoporteCopia::bytesLibres(const QString &carpeta) const
{
    const QStorageInfo info(carpeta);
    return info.isValid() ? std::min<qint64>(info.bytesAvailable(), kMaxBytesCabecera) : 0;
}

bool SoporteCopia::presente(const QString &carpeta) const
{
    return QFileInfo(carpeta).isDir() && QStorageInfo(carpeta).isReady();
}

bool SoporteCopia::protegido(const QString &carpeta) const
{
    return QStorageInfo(carpeta).isReadOnly() || !QFileInfo(carpeta).isWritable();
}

bool SoporteCopia::extraible(const QString &carpeta) const
{
    return EsSoporteExtraible(QStorageInfo(carpeta).rootPath());
}

bool EsSoporteExtraible(const QString &puntoDeMontaje)
{
    return puntoDeMontaje.startsWith(QLatin1String("/media/")) || puntoDeMontaje.startsWith(QLatin1String("/run/media/"))
           || puntoDeMontaje.startsWith(QLatin1String("/mnt/"));
}

QString TextoInsertaVolumen(int volumen)
{
    return QStringLiteral("Inserte el Disquete para el volumen %1 y pulse el botón de aceptar").arg(volumen);
}

// ------------------------------------------------------------------ backup

qint32 IdentificadorCopia() { return qint32(QRandomGenerator::global()->bounded(1'000'000)); }

QString RechazoCopia(qint64 longitud, qint64 libres)
{
    if (longitud > kMaxBytesCabecera)
        return QStringLiteral("El fichero tiene %1 bytes: una copia de seguridad admite ficheros de menos de "
                              "1.000.000.000 bytes.")
            .arg(longitud);
    const int n = VolumenesNecesarios(longitud, libres);
    if (n == 0)
        return QStringLiteral("El soporte elegido no tiene sitio libre para la copia de seguridad.");
    if (n > kMaxVolumenes)
        return QStringLiteral("La copia necesitaría %1 volúmenes en este soporte; el máximo es %2.")
            .arg(n)
            .arg(kMaxVolumenes);
    return {};
}

bool SalvaFichero(const QString &origen, const QString &carpetaDestino, qint32 identificador, ServiciosCopia &s)
{
    // A database is read under its own shared lock, taken before anything
    // is written: no other program commits while its bytes are read, and a
    // file another program is writing is refused with nothing on the medium.
    // The bytes go to a work copy first, so that the lock is not held while
    // the operator changes media.
    QTemporaryFile instantanea(QDir(QDir::tempPath()).filePath(QStringLiteral("kz40-copia-XXXXXX")));
    QFile original(origen);
    QIODevice *entrada = &original;
    const auto sinCopiaDeTrabajo = [&] {
        critico(s, QStringLiteral("No se puede preparar la copia de %1 en %2.- ")
                           .arg(QFileInfo(origen).fileName(), QDir::toNativeSeparators(QDir::tempPath()))
                       + kNoValida);
        return false;
    };
    try {
        if (std::optional<db::SharedLockReader> base = db::SharedLockReader::take(origen)) {
            if (!instantanea.open())
                return sinCopiaDeTrabajo();
            for (qint64 hecho = 0; hecho < base->size(); hecho += kBloqueCopia) {
                const QByteArray bloque = base->read(hecho, kBloqueCopia);
                if (instantanea.write(bloque) != bloque.size())
                    return sinCopiaDeTrabajo();
            }
            if (!instantanea.flush() || !instantanea.seek(0))
                return sinCopiaDeTrabajo();
            entrada = &instantanea;
        }
    } catch (const db::Error &e) {
        const QString causa = db::bloqueada(e)
                                  ? db::textoErrorSqlite(e.code()) + QStringLiteral(". Inténtelo de nuevo cuando quede libre.")
                                  : db::terminaConConsejo(e.message()) ? e.message() : e.message() + QLatin1Char('.');
        s.avisos->mensaje(ui::Aviso{QStringLiteral("No se puede salvar %1: %2").arg(QFileInfo(origen).fileName(), causa),
                                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar,
                                    ui::Respuesta::Aceptar});
        return false;
    }
    if (entrada == &original && !original.open(QIODevice::ReadOnly)) {
        critico(s, QStringLiteral("No se puede leer %1.- ").arg(QDir::toNativeSeparators(origen)) + kNoValida);
        return false;
    }
    const qint64 total = entrada->size();
    const QString rechazo = RechazoCopia(total, s.soporte->bytesLibres(carpetaDestino));
    if (!rechazo.isEmpty()) {
        critico(s, rechazo);
        return false;
    }
    fase(s, QStringLiteral("SALVANDO"));
    s.avance.muestra(0);
    Salvado salvado(carpetaDestino, identificador, QFileInfo(origen).fileName(), s);
    salvado.origenCarpeta = QFileInfo(origen).absolutePath();
    qint64 restantes = total, copiados = 0;
    while (restantes > 0) {
        const QByteArray bloque = entrada->read(std::min<qint64>(kBloqueCopia, restantes));
        if (bloque.isEmpty()) {
            critico(s, QStringLiteral("Error de lectura en %1.- ").arg(QDir::toNativeSeparators(origen)) + kNoValida);
            return false;
        }
        const qint64 largo = bloque.size();
        // A block longer than the room left is split: its head ends this
        // volume, the rest begins the next one (whose header counts the block
        // in full). A volume is begun only when data remains for it.
        for (qint64 hecho = 0; hecho < largo;) {
            if (salvado.sitio() <= 0 && !salvado.nuevoVolumen(restantes))
                return false;
            const qint64 parte = std::min(salvado.sitio(), largo - hecho);
            if (!salvado.escribe(bloque.mid(hecho, parte)))
                return false;
            hecho += parte;
        }
        copiados += largo;
        restantes -= largo;
        if (s.copiados)
            s.copiados(copiados);
        s.avance.muestra(porcentaje(copiados, total));
    }
    if (!salvado.termina()) {
        critico(s, QStringLiteral("Error de escritura en el Disquete.- ") + kNoValida);
        return false;
    }
    return true;
}

// ----------------------------------------------------------------- restore

std::optional<Recuperacion> PreparaRecuperacion(const QString &carpetaVolumenes, const QString &carpetaDatos,
                                                ServiciosCopia &s)
{
    pideVolumen(s, 1);
    Recuperacion r;
    r.carpetaVolumenes = carpetaVolumenes;
    // VerificaVersionKz: the first kind whose volume 1 is there.
    for (const QString &raiz : kRaicesCopia) {
        bool hay = false;
        for (;;) {
            if (!s.soporte->presente(carpetaVolumenes)) {
                if (reintenta(s, kNoInsertado))
                    continue;
                break;
            }
            hay = !buscaEnCarpeta(carpetaVolumenes, NombreVolumen(raiz, 1)).isEmpty();
            break;
        }
        if (hay) {
            r.raiz = raiz;
            break;
        }
    }
    if (r.raiz.isEmpty()) {
        s.avisos->mensaje(ui::Aviso{QStringLiteral("No se ha podido leer el Volumen 1 de una Copia de Seguridad de Kz40"),
                                    QString(), ui::Icono::Ninguno, ui::Botones::Aceptar, ui::Respuesta::Aceptar});
        return std::nullopt;
    }
    {
        QFile f(buscaEnCarpeta(carpetaVolumenes, NombreVolumen(r.raiz, 1)));
        const QByteArray b = f.open(QIODevice::ReadOnly) ? f.read(kCabeceraVolumen) : QByteArray();
        if (b.size() != kCabeceraVolumen) {
            critico(s, QStringLiteral("Error en el Disquete.- ") + kNoValida);
            return std::nullopt;
        }
        r.primera = LeeCabecera(b);
    }
    if (r.raiz != kRaizCopia) {
        s.avisos->mensaje(ui::Aviso{QStringLiteral("Esta Copia de Seguridad pertenece a una versión anterior de Kz40.\n"
                                                   "Si quiere recuperar los datos de la versión anterior, debe hacerlo "
                                                   "con la UTILIDAD 'Convertir Versión'."),
                                    QStringLiteral("ERROR DE VERSIÓN DE COPIA DE SEGURIDAD"), ui::Icono::Error,
                                    ui::Botones::Aceptar, ui::Respuesta::Aceptar});
        return std::nullopt;
    }
    r.destino = destinoDe(r.primera.fichero, carpetaDatos, s);
    if (r.destino.isEmpty())
        return std::nullopt;
    return r;
}

bool RecuperaFichero(const Recuperacion &r, const QString &carpetaDatos, const FicherosProtegidos &protegidos,
                     const QString &rutaLibro, ServiciosCopia &s)
{
    const QDir datos(carpetaDatos);
    const QString destino = datos.filePath(r.destino);
    const QString temporal = destino + kSufijoRecuperacion;
    LimpiaRestosDeTrabajo(carpetaDatos);
    const qint64 total = r.primera.restantes;
    fase(s, QStringLiteral("RECUPERACION"));
    s.avance.muestra(0);

    bool bien = false;
    {
        QFile salida(temporal);
        Lectura lectura(r, s);
        CabeceraVolumen primera;
        if (!salida.open(QIODevice::WriteOnly | QIODevice::NewOnly, db::kFicheroPrivado)) {
            critico(s, QStringLiteral("Error en Disco Duro.- ") + kNoValida);
        } else if (lectura.abreSiguiente(primera)) {
            qint64 escritos = 0;
            bien = true;
            while (escritos < total) {
                if (lectura.restantes() <= 0 && !lectura.siguiente()) {
                    bien = false;
                    break;
                }
                const qint64 largo = std::min({qint64(kBloqueCopia), lectura.restantes(), total - escritos});
                const QByteArray bloque = lectura.entrada()->read(largo);
                if (bloque.size() != largo) {
                    critico(s, QStringLiteral("Error de Lectura en Disquete.- ") + kNoValida);
                    bien = false;
                    break;
                }
                if (salida.write(bloque) != largo) {
                    critico(s, QStringLiteral("Error en escritura en Disco Duro.- ") + kNoValida);
                    bien = false;
                    break;
                }
                lectura.gastados(largo);
                escritos += largo;
                if (s.copiados)
                    s.copiados(escritos);
                s.avance.muestra(porcentaje(escritos, total));
            }
            if (bien && !db::vuelcaADisco(salida)) {
                critico(s, QStringLiteral("Error en escritura en Disco Duro.- ") + kNoValida);
                bien = false;
            }
        }
        salida.close();
    }
    // The whole file and nothing else, and a database that opens sound.
    if (bien && QFileInfo(temporal).size() != total) {
        critico(s, QStringLiteral("La copia recuperada no tiene la longitud del fichero salvado.- ") + kNoValida);
        bien = false;
    }
    if (bien && !db::isSound(temporal)) {
        critico(s, QStringLiteral("El fichero recuperado no es una base de datos válida.- ") + kNoValida);
        bien = false;
    }
    // What comes back from the medium is data: a file that would run code of
    // its own in the program's databases is not put in place.
    if (bien) {
        QString ajeno;
        try {
            ajeno = db::foreignSchema(temporal);
        } catch (const db::Error &e) {
            ajeno = e.message();
        }
        if (!ajeno.isEmpty()) {
            critico(s, QStringLiteral("El fichero recuperado (%1) %2.- ").arg(r.destino, ajeno) + kNoValida);
            bien = false;
        }
    }
    const bool existe = QFileInfo::exists(destino);
    const bool esGuia = r.destino.compare(QLatin1String("Estacion.Mdb"), Qt::CaseInsensitive) == 0;
    if (bien && esGuia) {
        fase(s, QStringLiteral("ACTUALIZANDO GUIA INDICATIVOS"));
        try {
            ActualizaGuiaIndicativos(temporal, destino, rutaLibro, s.avance);
        } catch (const db::Error &e) {
            critico(s, QStringLiteral("No se ha podido actualizar la guía de indicativos recuperada:\n") + e.message());
            bien = false;
        }
    }
    // Another program writing the file keeps it: the recovered copy goes in
    // its place only while no one else can write to it.
    std::optional<db::Database> cerrojo;
    if (bien && existe) {
        try {
            cerrojo = db::holdWriteLock(destino);
        } catch (const db::Error &e) {
            critico(s, QStringLiteral("No se puede recuperar %1: ").arg(r.destino) + e.message() + QStringLiteral(".- ") +
                           kNoValida);
            bien = false;
        }
    }
    if (bien) {
        QString copia;
        if (esGuia)
            copia = QStringLiteral("BackEst.Mdb");
        else if (r.destino.compare(protegidos.libro, Qt::CaseInsensitive) == 0)
            copia = QStringLiteral("BackLog.Mdb");
        else if (r.destino.compare(protegidos.paises, Qt::CaseInsensitive) == 0)
            copia = QStringLiteral("BackAdm.Mdb");
        // A lost file has nothing to keep a copy of. The safety copy kept from
        // an earlier restore goes only when the new one is whole in its place.
        if (!copia.isEmpty() && existe) {
            const QString rutaCopia = datos.filePath(copia);
            if (!db::reemplazaPorCopiaPrivada(destino, rutaCopia, rutaCopia + kSufijoRecuperacion)) {
                critico(s, QStringLiteral("No se ha podido hacer la copia de resguardo %1 antes de recuperar.- ")
                               .arg(copia)
                           + kNoValida);
                bien = false;
            }
        }
    }
    if (bien && !db::renombraADisco(temporal, destino)) {
        critico(s, QStringLiteral("Error en Disco Duro.- ") + kNoValida);
        bien = false;
    }
    if (!bien)
        QFile::remove(temporal);
    return bien;
}

void LimpiaRestosDeTrabajo(const QString &carpetaDatos)
{
    TerminaCreacionCortada(carpetaDatos);
    const QDir dir(carpetaDatos);
    const QString diario = QStringLiteral("-journal");
    const QStringList ficheros = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &f : ficheros)
        if (!f.endsWith(diario) && EsNombreDeBase(baseDelTrabajo(f)))
            QFile::remove(dir.filePath(f));
    // A journal beside a database is SQLite's: a hot one is rolled back at
    // the database's next opening. Only the journal of a work file, or of a
    // database that is no longer there, is a leftover.
    for (const QString &f : ficheros) {
        if (!f.endsWith(diario))
            continue;
        const QString de = f.chopped(diario.size());
        if (EsNombreDeBase(baseDelTrabajo(de)) || (EsNombreDeBase(de) && !QFileInfo::exists(dir.filePath(de))))
            QFile::remove(dir.filePath(f));
    }
}

void RestauraFicheros(qso::Avisador &avisos)
{
    avisos.mensaje(ui::Aviso{QStringLiteral("Se han producido errores en la recuperación de una copia de Seguridad.\n"
                                            "Se procede a restaurar los ficheros afectados."),
                             QStringLiteral("ERROR EN RECUPERACIÓN"), ui::Icono::Informacion, ui::Botones::Aceptar,
                             ui::Respuesta::Aceptar});
}

void ActualizaGuiaIndicativos(const QString &guiaNueva, const QString &guiaAnterior, const QString &rutaLibro,
                              const ui::Avance &avance)
{
    std::optional<db::Database> vieja;
    db::Recordset anterior;
    try {
        vieja = db::Database::open(guiaAnterior, db::OpenMode::ReadOnly);
        anterior = vieja->openTable(QStringLiteral("Estaciones"));
        anterior.setIndex(QStringLiteral("ClaveIndicativo"));
    } catch (const db::Error &) {
        return;
    }
    db::Database nueva = db::Database::open(guiaNueva);
    db::Recordset restaurada = nueva.openTable(QStringLiteral("Estaciones"));
    restaurada.setIndex(QStringLiteral("ClaveIndicativo"));
    // Field of the old guide for each field of the restored one, by exact name.
    std::vector<int> origen;
    for (const db::FieldInfo &f : restaurada.fields()) {
        int o = -1;
        for (int i = 0; i < anterior.fieldCount(); ++i)
            if (anterior.fields()[size_t(i)].name == f.name)
                o = i;
        origen.push_back(o);
    }
    avance.muestra(0);
    stations::IndicativosLibro iterador;
    QString indicativo;
    qint32 total = 0, contador = 0;
    nueva.beginTrans();
    try {
        while (stations::SiguienteIndicativoLibro(iterador, indicativo, total, contador, rutaLibro)) {
            anterior.seek(indicativo);
            if (!anterior.noMatch()) {
                restaurada.seek(indicativo);
                if (restaurada.noMatch())
                    restaurada.addNew();
                else
                    restaurada.edit();
                for (size_t i = 0; i < origen.size(); ++i) {
                    if (origen[i] < 0)
                        continue;
                    const QVariant v = anterior.value(origen[i]);
                    if (!db::isNull(v) && !v.toString().isEmpty())
                        restaurada.setValue(int(i), v, db::Recordset::Overflow::Cut);
                }
                restaurada.update();
            }
            avance.muestra(porcentaje(contador, total));
        }
        nueva.commitTrans();
    } catch (...) {
        nueva.rollback();
        throw;
    }
}

} // namespace ownstation
