#pragma once
// A transceiver on the master side of a pseudo-terminal: the program under
// test opens the slave (dispositivo()) as its serial port.
//
// Each rig answers as its maker's CAT reference describes:
//   Icom     CI-V frames FE FE <to> <from> <cmd> <data> FD; every frame on the
//            bus comes back to its sender; 02 band edges, 03/04 read, 05/06
//            set (FB, or FA when refused or listed in `rechazados`), 07 00/01
//            VFO; with transceive on, a dial or mode change goes out to
//            address 00 (commands 00/01).
//   Kenwood  FA/FB (eleven digits), IF (38 characters), MD, FR/FT, AI; "?;"
//            for anything it does not know.
//   Ft817    five-byte blocks P1 P2 P3 P4 opcode: 01 set frequency (BCD, tens
//            of hertz, most significant first), 03 read frequency and mode,
//            07 mode, 81 VFO A/B; no acknowledgements.
//   Ft767    every block echoed; after the 0B acknowledgement, 86 status
//            bytes for CAT ON (00) and CHECK (01), five for anything else.
//   Ft1000MarkV, Ft920, Ft1000, Ft990
//            five-byte blocks, opcode last, no acknowledgements: 10 status
//            update with the 4th byte 03 answers the VFO-A record, then the
//            VFO-B record, whichever VFO is in use; 05 A/B (4th byte 00 or
//            01); 0A new frequency in packed BCD of tens of hertz, least
//            significant byte first: the VFO in use (the FT-920: VFO A), 8A
//            the same for VFO B (MARK V, FT-920); 0C mode of the VFO in use
//            (M 00 LSB, 01 USB, 02/03 CW, 04/05 AM, 06/07 FM, 08/09 RTTY,
//            0A/0B PKT). MARK V: 16-byte records, the frequency in bytes
//            1-4 in units of 0.625 Hz, most significant first, the mode in
//            byte 7 (0 LSB, 1 USB, 2 CW, 3 AM, 4 FM, 5 RTTY, 6 PKT); FA with
//            the 4th byte 00 answers three status-flag bytes (bit 4 of the
//            first: VFO B in use) and its identification bytes 03 93.
//            FT-920: 14-byte records, the frequency in bytes 1-4 in hertz,
//            the mode in byte 7 (00 LSB; USB 40, as our rows read it: the
//            record is not in the manual at hand). FT-1000: 16-byte
//            records, the frequency in bytes 1-3 in tens of hertz, the mode
//            in byte 6 (00 LSB, 01 USB). FT-990: 16-byte records, the
//            frequency in bytes 1-3 in tens of hertz, the mode in byte 7
//            (codes as the MARK V's); FA answers five bytes, bit 1 of the
//            first set while VFO B is in use.
// The operator's A/B key on the rig's front panel is `vfo`: the YAESU rigs
// tell nobody of it.
// Test knobs: silent, late answers, answers split in two, noise, commands
// refused.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace simrig {

enum class Modelo { Icom, Kenwood, Ft817, Ft767, Ft1000MarkV, Ft920, Ft1000, Ft990 };

class SimuladorRig : public QObject {
    Q_OBJECT
public:
    explicit SimuladorRig(Modelo modelo, QObject *parent = nullptr);
    ~SimuladorRig() override;

    bool abierto() const { return maestro_ >= 0; }
    QString dispositivo() const { return esclavo_; }

    // The operator turns the dial or changes the mode on the rig.
    void giraDial(qint64 hercios);
    void cambiaModo(int modo);

    // ---- what the rig holds (modes in the maker's own codes)
    qint64 frecuencia[2] = {14200000, 7050000};   // VFO A, VFO B
    int vfo = 0;
    int modo = 1;            // ICOM 01 USB; KENWOOD 2 USB; FT-817 01 USB; FT-767 01 USB
    int modoVfoB = 0;        // the FT-1000 family's VFO B (modo is VFO A's): LSB
    bool transceive = true;  // ICOM: frames of its own on dial changes
    bool informacionAuto = true;   // KENWOOD AI
    quint8 direccion = 0x70;       // ICOM CI-V address

    // ---- test knobs
    bool silencioso = false;
    // ICOM: the CI-V commands the rig refuses (FA) whatever their data, as a
    // rig with its dial locked refuses 05 and 07.
    QList<int> rechazados;
    // KENWOOD: the commands (their two letters) the rig answers "?;", as one
    // in a state that takes none of them.
    QList<QByteArray> rechazadasKenwood;
    int retrasoMs = 0;
    bool trocea = false;           // each answer in two writes
    QByteArray ruido;              // sent once, before the next answer
    int recibidos = 0;             // commands understood so far

private:
    void lee();
    void procesa();
    void responde(const QByteArray &r);
    void escribe(const QByteArray &r);
    void icom(const QByteArray &trama);
    void kenwood(const QByteArray &orden);
    void ft817(const QByteArray &bloque);
    void ft767(const QByteArray &bloque);
    void ft1000(const QByteArray &bloque);
    QByteArray registroVfo(int n) const;
    QByteArray banderasYaesu() const;
    QByteArray estadoFt767() const;
    QByteArray informacionKenwood() const;

    Modelo modelo_;
    int maestro_ = -1;
    QString esclavo_;
    QSocketNotifier *notificador_ = nullptr;
    QByteArray entrada_;
    QByteArray pendienteFt767_;    // the block echoed, answered after ACK
};

} // namespace simrig
