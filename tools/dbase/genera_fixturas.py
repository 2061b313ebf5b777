#!/usr/bin/python3
"""Builds the dBase fixtures of platform/dbase/tests/datos and, beside each,
the reading of Debian's python3-dbfread (<name>.json), which the reader's
tests compare with.

  dbase3_memos.dbf/.dbt  dBase III with memos, written by python3-dbf (IBM850,
                         a deleted record, blank fields, an Ñ)
  plano.dbf              plain table written by shapelib's dbfcreate/dbfadd
  dbase4_memos.dbf/.dbt  dBase IV with memos, written by escribe_dbase4() below
                         from the published file layout
  ilegibles_db3.dbf      a dBase III log of 31 records written by python3-dbf: one
                         without call (12), one deleted (20) and record 30's date
                         changed afterwards to 20251340, which is no date
  ilegibles_db4.dbf/.dbt a dBase IV log whose records 2 to 5 hold a value that
                         cannot be read: a number with a letter in it, an unknown
                         logical letter, a memo pointer past the end of the .dbt
                         and one into the middle of another memo
  designadores_db3.dbf   a dBase III log written by python3-dbf whose calls carry
                         designators after and before the call
  control_db3.dbf/.dbt   a dBase III log written by python3-dbf (IBM850) whose
                         texts carry control bytes and terminal sequences, as a
                         log typed in a terminal or pasted from one may: a
                         colour in the name, a bell and an ESC in the call, a
                         cursor save in the town, a memo with line breaks
  control_db4.dbf/.dbt   the same kind of values in a dBase IV log written by
                         escribe_dbase4() below

Run with Debian's interpreter: /usr/bin/python3 tools/dbase/genera_fixturas.py DIR
"""
import datetime
import json
import os
import struct
import subprocess
import sys

import dbf
import dbfread


def dbase3(carpeta):
    ruta = os.path.join(carpeta, 'dbase3_memos.dbf')
    t = dbf.Table(ruta, 'CALL C(15); FECHA D; HORA C(5); BANDA C(10); MODO C(6); '
                  'RST N(3,0); KHZ N(10,3); QSL L; NOTAS M', dbf_type='db3', codepage='cp850')
    t.open(dbf.READ_WRITE)
    t.append(('EA4ABC', datetime.date(1999, 3, 14), '1230', '14.250', 'USB', 59, 14250.5, True,
              'Primer QSO de España, señal fuerte'))
    t.append(('EA1/F5XYZ', datetime.date(2001, 12, 31), '930', '7', 'cw', 599, 7012.0, False, ''))
    t.append(('BORRADO', datetime.date(2002, 1, 1), '0000', '20M', 'SSB', 57, 0, None, 'no se lee'))
    t.append(('PEÑA', None, '', '', '', None, None, None, 'x' * 700))
    t.append(('QRP/EA7XX', datetime.date(1998, 6, 1), '12', '160m', 'LSB', 55, 1840.0, True, 'Línea 1\r\nLínea 2'))
    for registro in t:
        if registro.call.strip() == 'BORRADO':
            dbf.delete(registro)
    t.close()
    return ruta


def plano(carpeta):
    ruta = os.path.join(carpeta, 'plano.dbf')
    base = ruta[:-4]
    subprocess.run(['dbfcreate', base, '-s', 'INDICATIVO', '12', '-s', 'PROVINCIA', '20',
                    '-n', 'NUMERO', '6', '0', '-n', 'FRECUENCIA', '9', '3'], check=True)
    for fila in (['EA5ZZ', 'V', '1', '3.750'], ['EC3XYZ', 'GI', '22', '14.025'],
                 ['DL1ABC', '', '333', '1296.1'], ['', 'M', '', '']):
        subprocess.run(['dbfadd', base] + fila, check=True)
    return ruta


def ilegibles_db3(carpeta):
    ruta = os.path.join(carpeta, 'ilegibles_db3.dbf')
    t = dbf.Table(ruta, 'CALL C(12); FECHA D; HORA C(5); BANDA C(8); MODO C(6); RST N(3,0); QSL L',
                  dbf_type='db3', codepage='cp850')
    t.open(dbf.READ_WRITE)
    llamadas = ['EA4ABC', 'EA1XYZ', 'F5ABC', 'DL1ABC', 'G4XYZ', 'I2ABC', 'EA7XX', 'EA3QW', 'CT1ABC', 'ON4AB',
                'EA5ZZ', '', 'EC3XYZ', 'PA3ABC', 'OE1ABC', 'HB9ABC', 'EA8/F5XYZ', 'SP5ABC', 'OK1ABC', 'BORRADO',
                'EA2AA', 'EA6XX', 'EA9AB', 'LA1ABC', 'SM5ABC', 'OH2ABC', 'YO3ABC', 'LZ1ABC', 'EA4ZZ/P', 'EA1BB',
                'EA3ZZ']
    bandas = ['20M', '40M', '80M', '10M', '15M']
    for i, call in enumerate(llamadas):
        t.append((call, datetime.date(2025, 3, 1) + datetime.timedelta(days=i), '%02d%02d' % (8 + i % 12, i),
                  bandas[i % 5], 'CW' if i % 3 == 0 else 'SSB', 59, i % 2 == 0))
    for registro in t:
        if registro.call.strip() == 'BORRADO':
            dbf.delete(registro)
    t.close()
    # The 30th record's date, changed on disk: 2025 has no month 13.
    with open(ruta, 'r+b') as f:
        cab = f.read(12)
        largo_cabecera, largo_registro = struct.unpack('<HH', cab[8:12])
        f.seek(largo_cabecera + 29 * largo_registro + 1 + 12)
        f.write(b'20251340')
    return ruta


def designadores_db3(carpeta):
    ruta = os.path.join(carpeta, 'designadores_db3.dbf')
    t = dbf.Table(ruta, 'CALL C(12); FECHA D; HORA C(5); BANDA C(8); MODO C(6)', dbf_type='db3', codepage='cp850')
    t.open(dbf.READ_WRITE)
    for i, call in enumerate(['G4BRA/A', 'EA4ABC/P', 'EA8/F5XYZ', 'DL1ABC/7', 'F5XYZ/EA8', 'W1AW']):
        t.append((call, datetime.date(2024, 6, 1), '10%02d' % i, '20M', 'CW'))
    t.close()
    return ruta


def control_db3(carpeta):
    ruta = os.path.join(carpeta, 'control_db3.dbf')
    t = dbf.Table(ruta, 'CALL C(15); FECHA D; HORA C(5); BANDA C(8); MODO C(6); NOMBRE C(30); QTH C(20); '
                  'NOTAS M', dbf_type='db3', codepage='cp850')
    t.open(dbf.READ_WRITE)
    t.append(('EA4\x07ABC\x1b', datetime.date(2024, 2, 1), '1000', '20M', 'SSB', 'Pepe\x01\x1b[1mX',
              'M\x1b7adrid\x7f', 'primera\r\n\x1b[31msegunda\x1b[0m\x07'))
    t.append(('ea4\x01xyz', datetime.date(2024, 2, 2), '1100', '40M', 'CW', '\x1b]0;titulo\x07Juan\tLuis',
              'TOLEDO\x0c', 'sin\x00nada'))
    t.close()
    return ruta


def control_db4(carpeta):
    escribe_dbase4(carpeta, 'control_db4.dbf',
                   [('CALL', 'C', 12, 0), ('FECHA', 'D', 8, 0), ('POT', 'N', 6, 1),
                    ('QSL', 'L', 1, 0), ('NOTAS', 'M', 10, 0)],
                   [(' ', 'EA3\x1b[1mQW', '20031105', '  12.5', 'T', 'Pepe\x01\x1b[1mX\r\nfin\x07'),
                    (' ', 'G4\x07ABC\x1bc', '20031106', '   5.0', 'F', '\x1b7linea\x1b8\tdos\x7f')])


def ilegibles_db4(carpeta):
    escribe_dbase4(carpeta, 'ilegibles_db4.dbf',
                   [('CALL', 'C', 12, 0), ('FECHA', 'D', 8, 0), ('POT', 'N', 6, 1),
                    ('QSL', 'L', 1, 0), ('NOTAS', 'M', 10, 0)],
                   [(' ', 'EA3QW', '20031105', '  12.5', 'T', 'Año nuevo, 73 ' + 'z' * 600),
                    (' ', 'G4ABC', '20031106', '  1x.5', 'F', ''),
                    (' ', 'W1AW', '20031107', ' 100.0', 'Q', 'otro'),
                    (' ', 'F5XYZ', '20031108', '   5.0', 'T', 9999),
                    (' ', 'DL1ABC', '20031109', '  10.0', 'N', 2),
                    (' ', 'EA4ABC', '20031110', '   1.0', 'Y', 'fin')])


def escribe_dbase4(carpeta, nombre='dbase4_memos.dbf', campos=None, filas=None):
    """A dBase IV table with memos (version 0x8B, .dbt blocks of 512 bytes
    headed FF FF 08 00 and the length of header and text), windows-1252.
    A memo given as a number is written as that block pointer alone."""
    ruta = os.path.join(carpeta, nombre)
    if campos is None:
        campos = [('CALL', 'C', 12, 0), ('FECHA', 'D', 8, 0), ('POT', 'N', 6, 1),
                  ('ACTIVO', 'L', 1, 0), ('NOTAS', 'M', 10, 0)]
        filas = [(' ', 'EA3QW', '20031105', '  12.5', 'T', 'Año nuevo, 73'),
                 ('*', 'BORRAR', '20031106', '   1.0', 'F', 'borrado'),
                 (' ', 'G4ABC', '        ', '      ', '?', ''),
                 (' ', 'W1AW', '19991231', '1000.0', 'N', 'Un memo de dos bloques ' + 'z' * 600)]
    bloque = 512
    memos = bytearray(bloque)
    siguiente = 1
    punteros = []
    for f in filas:
        if isinstance(f[5], int):
            punteros.append(b'%10d' % f[5])
            continue
        texto = f[5].encode('cp1252')
        if not texto:
            punteros.append(b' ' * 10)
            continue
        punteros.append(b'%10d' % siguiente)
        dato = b'\xff\xff\x08\x00' + struct.pack('<I', 8 + len(texto)) + texto
        ocupa = (len(dato) + bloque - 1) // bloque * bloque
        memos += dato + b'\x1f' * (ocupa - len(dato))
        siguiente += ocupa // bloque
    memos[0:4] = struct.pack('<I', siguiente)
    memos[20:22] = struct.pack('<H', bloque)
    largo_registro = 1 + sum(c[2] for c in campos)
    largo_cabecera = 32 + 32 * len(campos) + 1
    cab = bytearray(32)
    cab[0] = 0x8B
    cab[1:4] = bytes([103, 11, 5])
    cab[4:8] = struct.pack('<I', len(filas))
    cab[8:10] = struct.pack('<H', largo_cabecera)
    cab[10:12] = struct.pack('<H', largo_registro)
    cab[29] = 0x03
    for nombre, tipo, largo, dec in campos:
        d = bytearray(32)
        d[0:len(nombre)] = nombre.encode('ascii')
        d[11] = ord(tipo)
        d[16] = largo
        d[17] = dec
        cab += d
    cab += b'\r'
    for f, puntero in zip(filas, punteros):
        cab += f[0].encode('ascii') + f[1].encode('cp1252').ljust(12) + f[2].encode('ascii') + \
               f[3].encode('ascii') + f[4].encode('ascii') + puntero
    cab += b'\x1a'
    with open(ruta, 'wb') as s:
        s.write(cab)
    with open(ruta[:-4] + '.dbt', 'wb') as s:
        s.write(memos)
    return ruta


def a_json(valor):
    if isinstance(valor, datetime.date):
        return {'fecha': valor.isoformat()}
    return valor


def lectura(ruta):
    t = dbfread.DBF(ruta, char_decode_errors='strict')
    salida = {'campos': t.field_names,
              'registros': [[a_json(v) for v in r.values()] for r in t]}
    with open(ruta[:-4] + '.json', 'w', encoding='utf-8') as s:
        json.dump(salida, s, ensure_ascii=False, indent=1)
        s.write('\n')


if __name__ == '__main__':
    carpeta = sys.argv[1]
    for hacer in (dbase3, plano, escribe_dbase4):
        lectura(hacer(carpeta))
    # dbfread refuses the values these two hold on purpose: no reading beside them.
    ilegibles_db3(carpeta)
    ilegibles_db4(carpeta)
    designadores_db3(carpeta)
    control_db3(carpeta)
    control_db4(carpeta)
