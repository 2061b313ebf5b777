#pragma once
// The cluster frame of the contest log: its list (lines the cluster client
// pokes, a spot taken with a click), the two buttons that show and hide it
// with the cluster client started when needed, and a taken spot written
// into the entry line.

#include <QString>

namespace contestlog {

class FLogConcurso;

class ClusterConcurso {
public:
    explicit ClusterConcurso(FLogConcurso &v) : v_(v) {}

    void creaListaCluster();
    void clusterOn();
    void clusterOff();
    // The taken spot into the entry line: its band must be one the contest
    // allows; the rig is tuned to it, the country and distance of the
    // spotted station are shown and band, mode, reports and callsign fill
    // the current line. The focus ends on the line's callsign either way.
    void PasaSpotALineaQso(const QString &linea);

private:
    FLogConcurso &v_;
};

} // namespace contestlog
