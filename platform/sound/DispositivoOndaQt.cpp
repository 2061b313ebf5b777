#include "platform/sound/DispositivoOndaQt.h"
#include "platform/sound/SalidaTarjeta.h"
#include "platform/sound/Tarjetas.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QIODevice>

namespace sonido {

namespace {

// How long the output stream stays open after a play: enough for the next
// play of a call (a letter, the next part) to join it, short enough that
// the card is not held between calls.
constexpr int kMsSalidaAbierta = 1000;

QAudioFormat formatoQt(const FormatoPcm &f)
{
    QAudioFormat q;
    q.setSampleRate(f.muestreo);
    q.setChannelCount(f.canales);
    q.setSampleFormat(f.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return q;
}

// The stream on the card through QAudioSink, written to as the server asks
// for more (a sink that pulls stops pulling once it has run dry, and would
// not take the next sound). The sink reports idle when the server has run
// out of samples: with nothing left to write, all was played.
class SalidaAudioQt : public SalidaTarjeta {
public:
    explicit SalidaAudioQt(QAudioDevice tarjeta) : tarjeta_(std::move(tarjeta))
    {
        alimenta_.setInterval(10);
        connect(&alimenta_, &QTimer::timeout, this, &SalidaAudioQt::escribe);
    }
    ~SalidaAudioQt() override { para(); }

    bool abre(const FormatoPcm &formato) override
    {
        const QAudioFormat q = formatoQt(formato);
        if (tarjeta_.isNull() || !tarjeta_.isFormatSupported(q))
            return false;
        sink_ = std::make_unique<QAudioSink>(tarjeta_, q);
        flujo_ = sink_->start();
        if (!flujo_ || sink_->error() != QAudio::NoError)
            return false;
        connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State s) {
            if (!sink_)
                return;
            if (s == QAudio::IdleState && sink_->state() == QAudio::IdleState && pendientes_.isEmpty())
                emit seca();
            else if (s == QAudio::StoppedState && sink_->error() != QAudio::NoError)
                emit fallo();
        });
        return true;
    }
    void anade(const QByteArray &muestras) override
    {
        pendientes_.append(muestras);
        escribe();
    }
    void para() override
    {
        alimenta_.stop();
        pendientes_.clear();
        flujo_ = nullptr;
        if (sink_) {
            auto s = std::move(sink_);
            s->disconnect(this);
            s->stop();
        }
    }
    qint64 tomados() const override { return tomados_; }

private:
    void escribe()
    {
        if (!sink_ || !flujo_)
            return;
        const qint64 libre = qMin<qint64>(sink_->bytesFree(), pendientes_.size());
        if (libre > 0) {
            const qint64 n = flujo_->write(pendientes_.constData(), libre);
            if (n > 0) {
                pendientes_.remove(0, int(n));
                tomados_ += n;
            }
        }
        if (pendientes_.isEmpty())
            alimenta_.stop();
        else if (!alimenta_.isActive())
            alimenta_.start();
    }

    QAudioDevice tarjeta_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice *flujo_ = nullptr;   // the sink's
    QByteArray pendientes_;
    qint64 tomados_ = 0;
    QTimer alimenta_;
};

} // namespace

DispositivoOndaQt::DispositivoOndaQt(QObject *parent) : DispositivoOnda(parent)
{
    cierreSalida_.setSingleShot(true);
    cierreSalida_.setInterval(kMsSalidaAbierta);
    connect(&cierreSalida_, &QTimer::timeout, this, &DispositivoOndaQt::sueltaSalida);
}

DispositivoOndaQt::~DispositivoOndaQt()
{
    salida_.reset();
    paraEntrada();
}

void DispositivoOndaQt::sueltaSalida()
{
    cierreSalida_.stop();
    sonando_ = false;
    if (!salida_)
        return;
    salida_->para();
    salida_->disconnect(this);
    // It may be the one whose signal is being handled.
    salida_.release()->deleteLater();
}

void DispositivoOndaQt::salida(const OndaPcm &onda, qint64 desdeMs)
{
    cierreSalida_.stop();
    if (salida_ && (sonando_ || formatoSalida_ != onda.formato))
        sueltaSalida();
    if (!salida_) {
        const Tarjetas t = tarjetas();
        std::unique_ptr<SalidaTarjeta> s =
            t.salidaPropia ? t.salidaPropia() : std::make_unique<SalidaAudioQt>(t.salida);
        if (!s || !s->abre(onda.formato)) {
            finSalida(false);
            return;
        }
        salida_ = std::move(s);
        formatoSalida_ = onda.formato;
        connect(salida_.get(), &SalidaTarjeta::seca, this, [this] {
            if (!sonando_)
                return;
            sonando_ = false;
            cierreSalida_.start();
            finSalida(true);
        });
        connect(salida_.get(), &SalidaTarjeta::fallo, this, [this] {
            const bool sonaba = sonando_;
            sueltaSalida();
            if (sonaba)
                finSalida(false);
        });
    }
    const qint64 salto = desdeMs * onda.formato.muestreo / 1000 * onda.formato.bloque();
    inicioSalida_ = salida_->tomados();
    sonando_ = true;
    salida_->anade(onda.datos.mid(int(qMin<qint64>(salto, onda.datos.size()))));
}

// A play cut short is silenced at once; after one that has ended the stream
// stays open for a moment, for the play that may follow.
void DispositivoOndaQt::paraSalida()
{
    if (sonando_)
        sueltaSalida();
}

qint64 DispositivoOndaQt::transcurridoSalida() const
{
    const qint64 porSegundo = qint64(formatoSalida_.muestreo) * formatoSalida_.bloque();
    if (!salida_ || porSegundo <= 0)
        return 0;
    return (salida_->tomados() - inicioSalida_) * 1000 / porSegundo;
}

bool DispositivoOndaQt::entrada(const FormatoPcm &formato)
{
    const QAudioDevice tarjeta = tarjetas().entrada;
    const QAudioFormat q = formatoQt(formato);
    if (tarjeta.isNull() || !tarjeta.isFormatSupported(q))
        return false;
    grabacion_ = std::make_unique<QTemporaryFile>();
    if (!grabacion_->open())
        return false;
    fuente_ = std::make_unique<QAudioSource>(tarjeta, q);
    fuente_->start(grabacion_.get());
    return fuente_->error() == QAudio::NoError;
}

QByteArray DispositivoOndaQt::paraEntrada()
{
    if (!fuente_)
        return {};
    fuente_->stop();
    fuente_.reset();
    QByteArray datos;
    if (grabacion_) {
        grabacion_->seek(0);
        datos = grabacion_->readAll();
        grabacion_.reset();
    }
    return datos;
}

qint64 DispositivoOndaQt::capturado() const
{
    return grabacion_ ? grabacion_->size() : 0;
}

void DispositivoOndaQt::difiere(std::function<void()> f)
{
    QTimer::singleShot(0, this, std::move(f));
}

} // namespace sonido
