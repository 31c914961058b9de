// The page's animated GIF writer, for F9 in the dialogue and for the race of the "Comparar"
// view: pictures of colour numbers of the 16-colour palette, each frame only the rectangle that
// changed, LZW-coded as GIF codes 4-bit colours. It is put at the top of both programs' scripts
// (emscripten's --pre-js) as Module.gif, so that the back end and the comparisons' worker write
// their GIFs with the one writer.
//
//   var g = Module.gif.empezar(ancho, alto, colores);   // colores: 16 words 0xAABBGGRR
//   Module.gif.cuadro(g, pixeles, centesimas);          // pixeles: ancho * alto colour numbers
//   var blob = Module.gif.terminar(g);

Module['gif'] = {
  empezar: function(ancho, alto, colores) {
    var bytes = [0x47, 0x49, 0x46, 0x38, 0x39, 0x61, ancho & 255, ancho >> 8, alto & 255,
                 alto >> 8, 0xf3, 0, 0];
    for (var i = 0; i < 16; ++i) {
      var c = colores[i];
      bytes.push(c & 255, (c >> 8) & 255, (c >> 16) & 255);
    }
    // NETSCAPE2.0: played again and again, as slides expect.
    bytes.push(0x21, 0xff, 11);
    for (var j = 0; j < 11; ++j) {
      bytes.push('NETSCAPE2.0'.charCodeAt(j));
    }
    bytes.push(3, 1, 0, 0, 0);
    return {ancho: ancho, alto: alto, partes: [new Uint8Array(bytes)], anterior: null};
  },

  // The colour numbers of the rectangle, LZW-coded, in sub-blocks of at most 255 bytes.
  lzw: function(g, pixeles, x1, y1, x2, y2) {
    var salida = [], acumulado = 0, bits = 0, tamano = 5, siguiente = 18, tabla = new Map();
    var emitir = function(codigo) {
      acumulado |= codigo << bits;
      bits += tamano;
      while (bits >= 8) {
        salida.push(acumulado & 255);
        acumulado >>>= 8;
        bits -= 8;
      }
    };
    emitir(16);
    var prefijo = -1;
    for (var y = y1; y <= y2; ++y) {
      for (var x = x1; x <= x2; ++x) {
        var k = pixeles[y * g.ancho + x] & 15;
        if (prefijo < 0) {
          prefijo = k;
          continue;
        }
        var clave = prefijo * 16 + k, hallado = tabla.get(clave);
        if (hallado !== undefined) {
          prefijo = hallado;
          continue;
        }
        emitir(prefijo);
        if (siguiente === 4096) {
          emitir(16);
          tabla.clear();
          siguiente = 18;
          tamano = 5;
        } else {
          if (siguiente >= (1 << tamano)) {
            ++tamano;
          }
          tabla.set(clave, siguiente++);
        }
        prefijo = k;
      }
    }
    emitir(prefijo);
    emitir(17);
    if (bits > 0) {
      salida.push(acumulado & 255);
    }
    var bloques = [4];
    for (var i = 0; i < salida.length; i += 255) {
      var trozo = salida.slice(i, i + 255);
      bloques.push(trozo.length);
      Array.prototype.push.apply(bloques, trozo);
    }
    bloques.push(0);
    return bloques;
  },

  // One frame held `centesimas` hundredths of a second.
  cuadro: function(g, pixeles, centesimas) {
    var ancho = g.ancho, x1 = 0, y1 = 0, x2 = ancho - 1, y2 = g.alto - 1;
    if (g.anterior) {
      x1 = ancho; y1 = g.alto; x2 = -1; y2 = -1;
      for (var y = 0; y < g.alto; ++y) {
        for (var x = 0; x < ancho; ++x) {
          if (pixeles[y * ancho + x] !== g.anterior[y * ancho + x]) {
            x1 = Math.min(x1, x); x2 = Math.max(x2, x); y1 = Math.min(y1, y); y2 = y;
          }
        }
      }
      // Every frame is still a frame of the animation: one pixel when nothing changed.
      if (x2 < 0) {
        x1 = x2 = y1 = y2 = 0;
      }
    }
    g.anterior = pixeles.slice();
    var w = x2 - x1 + 1, h = y2 - y1 + 1;
    var cabecera = [0x21, 0xf9, 4, 0x04, centesimas & 255, centesimas >> 8, 0, 0,
                    0x2c, x1 & 255, x1 >> 8, y1 & 255, y1 >> 8, w & 255, w >> 8, h & 255, h >> 8,
                    0];
    g.partes.push(new Uint8Array(cabecera),
                  new Uint8Array(Module['gif'].lzw(g, pixeles, x1, y1, x2, y2)));
  },

  terminar: function(g) {
    g.partes.push(new Uint8Array([0x3b]));
    return new Blob(g.partes, {type: 'image/gif'});
  },
};
