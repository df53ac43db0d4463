#include "support/PacchettiDiProva.h"

#include <zlib.h>

#include <stdexcept>

namespace {

void u16(QByteArray &b, quint32 v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void u32(QByteArray &b, quint32 v)
{
    u16(b, v & 0xffff);
    u16(b, v >> 16);
}

// Raw deflate of the block, ending on a full flush: byte-aligned, not the
// last block, no reference to what came before, so it may be repeated.
QByteArray deflatoRipetibile(const QByteArray &blocco)
{
    if (blocco.isEmpty())
        return {};
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    QByteArray uscita(int(deflateBound(&z, uLong(blocco.size())) + 64), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(blocco.constData()));
    z.avail_in = uInt(blocco.size());
    z.next_out = reinterpret_cast<Bytef *>(uscita.data());
    z.avail_out = uInt(uscita.size());
    if (deflate(&z, Z_FULL_FLUSH) != Z_OK || z.avail_in != 0)
        throw std::runtime_error("deflate");
    uscita.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return uscita;
}

} // namespace

QByteArray ZipDiProva(const QList<VoceZipDiProva> &voci)
{
    QByteArray zip, centrale;
    for (const VoceZipDiProva &v : voci) {
        uLong crc = 0;
        auto conta = [&crc](const QByteArray &b) {
            crc = crc32_combine(crc, crc32(0, reinterpret_cast<const Bytef *>(b.constData()), uInt(b.size())), z_off_t(b.size()));
        };
        const QByteArray inizio = deflatoRipetibile(v.inizio);
        const QByteArray blocco = deflatoRipetibile(v.blocco);
        const QByteArray fine = deflatoRipetibile(v.fine);
        conta(v.inizio);
        const uLong crcBlocco = crc32(0, reinterpret_cast<const Bytef *>(v.blocco.constData()), uInt(v.blocco.size()));
        for (qint64 i = 0; i < v.ripetizioni; ++i)
            crc = crc32_combine(crc, crcBlocco, z_off_t(v.blocco.size()));
        conta(v.fine);
        const qint64 compressa = inizio.size() + blocco.size() * v.ripetizioni + fine.size() + 2;
        const qint64 estesa = v.inizio.size() + v.blocco.size() * v.ripetizioni + v.fine.size();
        if (compressa > 0xffffffffLL || estesa > 0xffffffffLL)
            throw std::runtime_error("zip64 not written here");
        const QByteArray nome = v.nome.toUtf8();
        const quint32 posizione = quint32(zip.size());
        auto testata = [&](QByteArray &b, bool centrale) {
            u32(b, centrale ? 0x02014b50 : 0x04034b50);
            if (centrale)
                u16(b, 20);
            u16(b, 20);
            u16(b, 0x0800);   // UTF-8 names
            u16(b, 8);        // deflate
            u16(b, 0);
            u16(b, 0x21);
            u32(b, quint32(crc));
            u32(b, quint32(compressa));
            u32(b, quint32(estesa));
            u16(b, quint32(nome.size()));
            u16(b, 0);
            if (centrale) {
                u16(b, 0);
                u16(b, 0);
                u16(b, 0);
                u32(b, 0);
                u32(b, posizione);
            }
            b.append(nome);
        };
        testata(zip, false);
        zip.reserve(zip.size() + qsizetype(compressa));
        zip.append(inizio);
        for (qint64 i = 0; i < v.ripetizioni; ++i)
            zip.append(blocco);
        zip.append(fine);
        zip.append("\x03\x00", 2);   // the last block, empty
        testata(centrale, true);
    }
    const quint32 inizioCentrale = quint32(zip.size());
    zip.append(centrale);
    u32(zip, 0x06054b50);
    u16(zip, 0);
    u16(zip, 0);
    u16(zip, quint32(voci.size()));
    u16(zip, quint32(voci.size()));
    u32(zip, quint32(centrale.size()));
    u32(zip, inizioCentrale);
    u16(zip, 0);
    return zip;
}
