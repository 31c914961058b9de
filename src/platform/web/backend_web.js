// The browser's side of the page back end (backend_web.cpp): the framebuffer drawn into the
// page's canvas through the palette, and the queue of keys that the page's handlers fill. The
// page reaches them as Module.pantalla and Module.teclado.
//
// The canvas has one pixel for each pixel of the device, and the program's picture (its size
// handed over as a dialogue opens) is scaled into it by the scale the page gives (a whole number
// or not), nearest-neighbour, between black bars: the browser then shows the canvas as it is,
// which keeps the picture crisp at any device pixel ratio. At a whole-number scale the browser
// does the scaling, from a canvas of the picture at one pixel a pixel; at a fractional one its
// rounding would not be the picture's, and the page repeats each pixel itself.

mergeInto(LibraryManager.library, {
  $grafoWeb: {
    // Kinds of key as the back end numbers them; a key is kind * 2^21 + character.
    CARACTER: 1 << 21,
    TECLAS: {
      'Backspace': 2 << 21,
      'Escape': 3 << 21,
      'ArrowRight': 4 << 21,
      'ArrowLeft': 5 << 21,
      'Home': 6 << 21,
      'F1': 7 << 21,
      'F9': 8 << 21,
      'F12': 9 << 21,
      'F2': 10 << 21,
      'F4': 11 << 21,
      'ArrowUp': 12 << 21,
      'ArrowDown': 13 << 21,
      'PageUp': 16 << 21,
      'PageDown': 17 << 21,
      'End': 18 << 21,
      'F3': 20 << 21,
      'F5': 21 << 21,
    },
    CONTROL: 14 << 21,
    CLIC: 15 << 21,
    // Not a key of the keyboard: a pass of the run, asked for by the page, in the low bits.
    PASADA: 19 << 21,
    MAX_PASADA: (1 << 21) - 1,
    // Shift held, with Enter or a click.
    MAYUS: 1 << 30,
    OTRA: 22 << 21,
    FIN_ENTRADA: 23 << 21,
    teclas: [],
    // The wait in progress, told of every key that arrives.
    alLlegar: null,
    // The picture's size in its pixels, from the program as its first dialogue opens; 0 until
    // then.
    ancho: 0,
    alto: 0,
    // The canvas's size and scale the page asked for before the picture's size was known, to be
    // laid out once it is.
    pedido: null,
    // The visible canvas (Module.canvas), and the picture at one pixel a pixel, as colours, to
    // scale from: `imagen` is a view of `datos`, copied into the canvas of `fuente`, the
    // picture's size, to be drawn from at a whole-number scale.
    lienzo: null,
    contexto: null,
    datos: null,
    imagen: null,
    fuente: null,
    colores: new Uint32Array(16),
    escala: 1,
    x0: 0,
    y0: 0,
    // Where each column and row of the picture begins in the canvas, from x0 and y0: column x
    // takes the canvas's columns bordesX[x] to bordesX[x + 1] - 1. At a fractional scale
    // neighbouring pixels differ by one device pixel, never blur.
    bordesX: null,
    bordesY: null,
    // The rectangles of the picture changed since they were last shown, as x1, y1, x2, y2.
    cambiados: [],

    // A click at the canvas's pixel (x, y): the picture's pixel there, as x + 1024 y; false
    // when the point is on the bars.
    clic: function(x, y, mayus) {
      var px = grafoWeb.celda(grafoWeb.bordesX, grafoWeb.ancho, Math.floor(x) - grafoWeb.x0);
      var py = grafoWeb.celda(grafoWeb.bordesY, grafoWeb.alto, Math.floor(y) - grafoWeb.y0);
      if (px < 0 || py < 0) {
        return false;
      }
      grafoWeb.pulsar(grafoWeb.CLIC + px + 1024 * py + (mayus ? grafoWeb.MAYUS : 0));
      return true;
    },
    // The column (or row) whose span of the canvas, from `bordes`, holds `p`; -1 when none.
    celda: function(bordes, n, p) {
      if (!bordes || p < 0 || p >= bordes[n]) {
        return -1;
      }
      var i = Math.min(n - 1, Math.floor(p / grafoWeb.escala));
      while (i > 0 && bordes[i] > p) {
        --i;
      }
      while (i < n - 1 && bordes[i + 1] <= p) {
        ++i;
      }
      return i;
    },

    pulsar: function(codigo) {
      grafoWeb.teclas.push(codigo);
      var avisar = grafoWeb.alLlegar;
      if (avisar) {
        avisar(codigo);
      }
    },

    // False when the page has no canvas the browser can draw in, or the picture's size is not
    // known yet.
    preparar: function() {
      if (grafoWeb.contexto) {
        return true;
      }
      var ancho = grafoWeb.ancho, alto = grafoWeb.alto;
      if (!ancho || !alto) {
        return false;
      }
      var lienzo = Module['canvas'];
      // Drawn straight to the screen, not through the page's frames: at every pass of a run
      // that saves the browser a third of its work.
      var contexto =
          lienzo ? lienzo.getContext('2d', {alpha: false, desynchronized: true}) : null;
      if (!contexto) {
        return false;
      }
      var fuente = document.createElement('canvas');
      fuente.width = ancho;
      fuente.height = alto;
      grafoWeb.fuente = fuente.getContext('2d', {alpha: false});
      grafoWeb.datos = new ImageData(ancho, alto);
      grafoWeb.imagen = new Uint32Array(grafoWeb.datos.data.buffer).fill(0xff000000);
      grafoWeb.bordesX = new Int32Array(ancho + 1);
      grafoWeb.bordesY = new Int32Array(alto + 1);
      grafoWeb.lienzo = lienzo;
      grafoWeb.contexto = contexto;
      return true;
    },

    // The canvas is now `ancho` x `alto` device pixels, and the picture is drawn at `escala`
    // device pixels a pixel, centred (cut at 1x when even that does not fit).
    ajustar: function(ancho, alto, escala) {
      grafoWeb.pedido = grafoWeb.preparar() ? null : [ancho, alto, escala];
      if (grafoWeb.pedido) {
        return;
      }
      var lienzo = grafoWeb.lienzo, w = grafoWeb.ancho, h = grafoWeb.alto;
      ancho = Math.max(1, Math.round(ancho));
      alto = Math.max(1, Math.round(alto));
      if (lienzo.width !== ancho || lienzo.height !== alto) {
        lienzo.width = ancho;
        lienzo.height = alto;
      }
      escala = Math.max(1, escala || 1);
      grafoWeb.escala = escala;
      for (var x = 0; x <= w; ++x) {
        grafoWeb.bordesX[x] = Math.floor(x * escala);
      }
      for (var y = 0; y <= h; ++y) {
        grafoWeb.bordesY[y] = Math.floor(y * escala);
      }
      grafoWeb.x0 = Math.floor((ancho - grafoWeb.bordesX[w]) / 2);
      grafoWeb.y0 = Math.floor((alto - grafoWeb.bordesY[h]) / 2);
      lienzo.dataset.escala = escala;
      lienzo.dataset.x = grafoWeb.x0;
      lienzo.dataset.y = grafoWeb.y0;
      var contexto = grafoWeb.contexto;
      contexto.imageSmoothingEnabled = false;
      contexto.fillStyle = '#000';
      contexto.fillRect(0, 0, ancho, alto);
      grafoWeb.cambiados.length = 0;
      grafoWeb.cambiados.push(0, 0, w - 1, h - 1);
      grafoWeb.mostrar();
    },

    // Hands `listo` the picture as it is, at one pixel a pixel, as a PNG blob.
    png: function(listo) {
      var lienzo = document.createElement('canvas');
      lienzo.width = grafoWeb.ancho;
      lienzo.height = grafoWeb.alto;
      var datos = new Uint8ClampedArray(grafoWeb.imagen.slice().buffer);
      lienzo.getContext('2d').putImageData(new ImageData(datos, lienzo.width, lienzo.height), 0,
                                           0);
      lienzo.toBlob(listo, 'image/png');
    },

    // Tells the page that a recording has started or ended: Module.alGrabar(grabando).
    grabando: function(si) {
      if (Module['alGrabar']) {
        Module['alGrabar'](si);
      }
    },

    // Hands the browser a file to download.
    descargar: function(blob, nombre) {
      var enlace = document.createElement('a');
      enlace.href = URL.createObjectURL(blob);
      enlace.download = nombre;
      enlace.click();
      setTimeout(function() { URL.revokeObjectURL(enlace.href); }, 10000);
    },

    // Shows the rectangles changed, already in `imagen`.
    mostrar: function() {
      var c = grafoWeb.cambiados, i;
      if (Number.isInteger(grafoWeb.escala)) {
        // All into `fuente` before any is drawn from it: a write to a canvas just drawn from
        // makes the browser copy the whole canvas first.
        for (i = 0; i < c.length; i += 4) {
          grafoWeb.fuente.putImageData(grafoWeb.datos, 0, 0, c[i], c[i + 1], c[i + 2] - c[i] + 1,
                                       c[i + 3] - c[i + 1] + 1);
        }
        for (i = 0; i < c.length; i += 4) {
          grafoWeb.ampliar(c[i], c[i + 1], c[i + 2], c[i + 3]);
        }
      } else {
        for (i = 0; i < c.length; i += 4) {
          grafoWeb.repetir(c[i], c[i + 1], c[i + 2], c[i + 3]);
        }
      }
      c.length = 0;
    },

    // The rectangle (inclusive) drawn from `fuente` scaled, without smoothing: at a whole-number
    // scale each pixel becomes a square of the canvas's pixels, as bordesX and bordesY have it,
    // and the browser's copy costs a fraction of repeating them here.
    ampliar: function(x1, y1, x2, y2) {
      var ancho = x2 - x1 + 1, alto = y2 - y1 + 1, e = grafoWeb.escala;
      grafoWeb.contexto.drawImage(grafoWeb.fuente.canvas, x1, y1, ancho, alto,
                                  grafoWeb.x0 + grafoWeb.bordesX[x1],
                                  grafoWeb.y0 + grafoWeb.bordesY[y1], ancho * e, alto * e);
    },

    // The rectangle (inclusive): each pixel repeated over its columns and rows of the canvas, row
    // by row, then the rows of one pixel's height copied.
    repetir: function(x1, y1, x2, y2) {
      var bx = grafoWeb.bordesX, by = grafoWeb.bordesY, origen = grafoWeb.imagen;
      var ancho = bx[x2 + 1] - bx[x1], alto = by[y2 + 1] - by[y1], fila_imagen = grafoWeb.ancho;
      var salida = new ImageData(ancho, alto);
      var destino = new Uint32Array(salida.data.buffer);
      var i = 0;
      for (var y = y1; y <= y2; ++y) {
        var fila = i;
        // One element at a time: a call to fill for each pixel cost ten times as much.
        for (var x = x1, p = y * fila_imagen + x1; x <= x2; ++x, ++p) {
          for (var color = origen[p], fin = i + bx[x + 1] - bx[x]; i < fin; ++i) {
            destino[i] = color;
          }
        }
        for (var n = by[y + 1] - by[y]; n > 1; --n) {
          destino.copyWithin(i, fila, fila + ancho);
          i += ancho;
        }
      }
      grafoWeb.contexto.putImageData(salida, grafoWeb.x0 + bx[x1], grafoWeb.y0 + by[y1]);
    },
  },
  // Module.teclado.caracter('5'); Module.teclado.tecla('ArrowLeft') with the name that a
  // KeyboardEvent gives to a key without a character, false for a key the program has no kind
  // for; Module.teclado.pasada(40) goes to drawing pass 40 of the run, held there (the one way
  // for the page to ask for a pass); Module.teclado.terminar() ends the input of the dialogue.
  $grafoWeb__postset: 'Module["teclado"] = {' +
    'caracter: function(c, mayus) {' +
    '  grafoWeb.pulsar(grafoWeb.CARACTER + c.codePointAt(0) + (mayus ? grafoWeb.MAYUS : 0));' +
    '},' +
    'control: function(letra, mayus) {' +
    '  grafoWeb.pulsar(grafoWeb.CONTROL + letra.codePointAt(0) + (mayus ? grafoWeb.MAYUS : 0));' +
    '},' +
    'clic: function(x, y, mayus) { return grafoWeb.clic(x, y, mayus); },' +
    'tecla: function(nombre) {' +
    '  var codigo = grafoWeb.TECLAS[nombre];' +
    '  grafoWeb.pulsar(codigo === undefined ? grafoWeb.OTRA : codigo);' +
    '  return codigo !== undefined;' +
    '},' +
    'terminar: function() { grafoWeb.pulsar(grafoWeb.FIN_ENTRADA); },' +
    'pasada: function(n) {' +
    '  grafoWeb.pulsar(grafoWeb.PASADA + Math.max(0, Math.min(grafoWeb.MAX_PASADA, n | 0)));' +
    '},' +
    '};' +
    'Module["pantalla"] = {' +
    'ajustar: function(ancho, alto, escala) { grafoWeb.ajustar(ancho, alto, escala); },' +
    'imagen: function(listo) {' +
    '  if (grafoWeb.preparar()) { grafoWeb.png(listo); }' +
    '},' +
    '};',

  // A new dialogue: the palette of 16 colours as RGB bytes at `paleta`, the picture `ancho` x
  // `alto`, no key pending. 0 when the page has no canvas to draw in.
  grafo_web_abrir__deps: ['$grafoWeb'],
  grafo_web_abrir__sig: 'iiii',
  grafo_web_abrir: function(paleta, ancho, alto) {
    grafoWeb.ancho = ancho;
    grafoWeb.alto = alto;
    if (!grafoWeb.preparar()) {
      return 0;
    }
    if (grafoWeb.pedido) {
      grafoWeb.ajustar.apply(null, grafoWeb.pedido);
    }
    // ImageData holds R, G, B, A bytes: one little-endian word a pixel, as every browser is.
    for (var i = 0; i < 16; ++i) {
      var p = paleta + 3 * i;
      grafoWeb.colores[i] =
          (0xff000000 | HEAPU8[p + 2] << 16 | HEAPU8[p + 1] << 8 | HEAPU8[p]) >>> 0;
    }
    grafoWeb.teclas.length = 0;
    // A fresh start records nothing.
    grafoWeb.grabando(false);
    return 1;
  },

  grafo_web_cerrar__deps: ['$grafoWeb'],
  grafo_web_cerrar__sig: 'v',
  grafo_web_cerrar: function() {
    grafoWeb.teclas.length = 0;
    grafoWeb.alLlegar = null;
  },

  // Copies the rectangle (inclusive) of the picture's colour numbers at `pixeles` into the
  // picture; grafo_web_mostrar shows it, so a frame first changes the picture everywhere, then
  // shows it.
  grafo_web_pintar__deps: ['$grafoWeb'],
  grafo_web_pintar__sig: 'viiiii',
  grafo_web_pintar: function(pixeles, x1, y1, x2, y2) {
    var ancho = x2 - x1 + 1, colores = grafoWeb.colores;
    var origen = HEAPU8, imagen = grafoWeb.imagen, fila = grafoWeb.ancho;
    for (var y = y1; y <= y2; ++y) {
      for (var p = pixeles + y * fila + x1, q = y * fila + x1, fin = p + ancho; p < fin; ++p, ++q) {
        imagen[q] = colores[origen[p] & 15];
      }
    }
    grafoWeb.cambiados.push(x1, y1, x2, y2);
  },

  // Explain mode's panel, colour numbers at `pixeles` the size of its canvas, into the page's
  // canvas for it (Module.panel), its rows y1 to y2 drawn again; null hides it. The page hears
  // when the mode comes and goes: Module.alExplicar(si).
  grafo_web_panel__deps: ['$grafoWeb'],
  grafo_web_panel__sig: 'viii',
  grafo_web_panel: function(pixeles, y1, y2) {
    var lienzo = Module['panel'];
    if (!lienzo) {
      return;
    }
    if (lienzo.hidden === !!pixeles && Module['alExplicar']) {
      Module['alExplicar'](!!pixeles);
    }
    lienzo.hidden = !pixeles;
    if (!pixeles || y2 < y1) {
      return;
    }
    var ancho = lienzo.width;
    var imagen = new ImageData(ancho, y2 - y1 + 1);
    var destino = new Uint32Array(imagen.data.buffer);
    for (var i = 0, p = pixeles + y1 * ancho; i < destino.length; ++i, ++p) {
      destino[i] = grafoWeb.colores[HEAPU8[p] & 15];
    }
    lienzo.getContext('2d', {alpha: false}).putImageData(imagen, 0, y1);
  },

  grafo_web_mostrar__deps: ['$grafoWeb'],
  grafo_web_mostrar__sig: 'v',
  grafo_web_mostrar: function() {
    grafoWeb.mostrar();
  },

  // The next key; the program sleeps (the page runs) until one comes.
  grafo_web_tecla__deps: ['$grafoWeb', '$Asyncify'],
  grafo_web_tecla__sig: 'i',
  grafo_web_tecla: function() {
    return Asyncify.handleSleep(function(despertar) {
      if (grafoWeb.teclas.length > 0) {
        despertar(grafoWeb.teclas.shift());
        return;
      }
      grafoWeb.alLlegar = function() {
        grafoWeb.alLlegar = null;
        despertar(grafoWeb.teclas.shift());
      };
    });
  },

  // Sleeps `ms` milliseconds, or until input ends; keys stay queued.
  grafo_web_dormir__deps: ['$grafoWeb', '$Asyncify'],
  grafo_web_dormir__sig: 'vi',
  grafo_web_dormir: function(ms) {
    return Asyncify.handleSleep(function(despertar) {
      if (grafoWeb.teclas.indexOf(grafoWeb.FIN_ENTRADA) >= 0) {
        despertar(0);
        return;
      }
      var reloj = 0;
      var fin = function() {
        clearTimeout(reloj);
        grafoWeb.alLlegar = null;
        despertar(0);
      };
      reloj = setTimeout(fin, Math.max(0, ms));
      grafoWeb.alLlegar = function(codigo) {
        if (codigo === grafoWeb.FIN_ENTRADA) {
          fin();
        }
      };
    });
  },

  // The oldest key queued, or -1.
  grafo_web_tomar__deps: ['$grafoWeb'],
  grafo_web_tomar__sig: 'i',
  grafo_web_tomar: function() {
    return grafoWeb.teclas.length > 0 ? grafoWeb.teclas.shift() : -1;
  },

  grafo_web_ahora__sig: 'd',
  grafo_web_ahora: function() {
    return performance.now();
  },

  // The live figures of a run (empty when none is on), a notice (null for none) and whether the
  // run is held, for the page to show: Module.alMarcar(texto, aviso, enPausa).
  // Module.pantalla.imagen(listo) hands `listo` the picture as it is, as a PNG blob.
  // F12: the `ancho` colour numbers a row at `pixeles`, as many rows as the picture's (the
  // picture, and explain mode's panel when it is on), downloaded as a PNG called `nombre`.
  grafo_web_descargar_png__deps: ['$grafoWeb'],
  grafo_web_descargar_png__sig: 'viii',
  grafo_web_descargar_png: function(pixeles, ancho, nombre) {
    var lienzo = document.createElement('canvas');
    lienzo.width = ancho;
    lienzo.height = grafoWeb.alto;
    var imagen = new ImageData(ancho, lienzo.height), destino = new Uint32Array(imagen.data.buffer);
    for (var i = 0; i < destino.length; ++i) {
      destino[i] = grafoWeb.colores[HEAPU8[pixeles + i] & 15];
    }
    lienzo.getContext('2d').putImageData(imagen, 0, 0);
    var archivo = UTF8ToString(nombre);
    lienzo.toBlob(function(png) { grafoWeb.descargar(png, archivo); }, 'image/png');
  },

  // F9: the recording's `n` bytes at `bytes`, an animated GIF, downloaded as `nombre`.
  grafo_web_descargar_gif__deps: ['$grafoWeb'],
  grafo_web_descargar_gif__sig: 'viii',
  grafo_web_descargar_gif: function(bytes, n, nombre) {
    var gif = new Blob([HEAPU8.slice(bytes, bytes + n)], {type: 'image/gif'});
    grafoWeb.descargar(gif, UTF8ToString(nombre));
  },

  // A recording has started (1) or ended (0), for the page's button.
  grafo_web_grabando__deps: ['$grafoWeb'],
  grafo_web_grabando__sig: 'vi',
  grafo_web_grabando: function(si) {
    grafoWeb.grabando(!!si);
  },

  // The run on: its method (0 when none), pair, drawing pass and method 4's clock.
  grafo_web_ejecucion__sig: 'viiidd',
  grafo_web_ejecucion: function(metodo, origen, destino, pasada, reloj) {
    if (Module['alEjecutar']) {
      Module['alEjecutar'](metodo, origen, destino, pasada, reloj);
    }
  },

  grafo_web_linea__sig: 'viiiiii',
  grafo_web_linea: function(pasada, hechas, terminada, entrega, pico, entregaEn) {
    if (Module['alLinea']) {
      Module['alLinea'](pasada, hechas, !!terminada, entrega, pico, entregaEn);
    }
  },

  // The question waiting, the keys typed at it and why it is asked again (all empty when none):
  // Module.alPreguntar(que, tecleado, motivo).
  grafo_web_pregunta__sig: 'viii',
  grafo_web_pregunta: function(que, tecleado, motivo) {
    if (Module['alPreguntar']) {
      Module['alPreguntar'](UTF8ToString(que), UTF8ToString(tecleado), UTF8ToString(motivo));
    }
  },

  // The log of the run: Module.relato.nuevo(), .linea(pasada, nodo, texto), .hasta(pasada).
  grafo_web_relato_nuevo__sig: 'v',
  grafo_web_relato_nuevo: function() {
    if (Module['relato']) {
      Module['relato'].nuevo();
    }
  },

  grafo_web_relato_linea__sig: 'vdii',
  grafo_web_relato_linea: function(pasada, nodo, texto) {
    if (Module['relato']) {
      Module['relato'].linea(pasada, nodo, UTF8ToString(texto));
    }
  },

  grafo_web_relato_hasta__sig: 'vd',
  grafo_web_relato_hasta: function(pasada) {
    if (Module['relato']) {
      Module['relato'].hasta(pasada);
    }
  },

  // The table of the run: Module.pasadas.fila(pasada, enVuelo, transmitidos, entregas),
  // .hasta(pasada).
  grafo_web_pasada__sig: 'vdddd',
  grafo_web_pasada: function(pasada, enVuelo, transmitidos, entregas) {
    if (Module['pasadas']) {
      Module['pasadas'].fila(pasada, enVuelo, transmitidos, entregas);
    }
  },

  grafo_web_pasadas_hasta__sig: 'vd',
  grafo_web_pasadas_hasta: function(pasada) {
    if (Module['pasadas']) {
      Module['pasadas'].hasta(pasada);
    }
  },

  // Ctrl+S: the network's text downloaded as `nombre`.
  grafo_web_descargar_red__deps: ['$grafoWeb'],
  grafo_web_descargar_red__sig: 'vii',
  grafo_web_descargar_red: function(texto, nombre) {
    var red = new Blob([UTF8ToString(texto)], {type: 'text/plain'});
    grafoWeb.descargar(red, UTF8ToString(nombre));
  },

  // The network's text after a change of its links, for the page.
  grafo_web_red_editada__sig: 'vi',
  grafo_web_red_editada: function(texto) {
    if (Module['alEditar']) {
      Module['alEditar'](UTF8ToString(texto));
    }
  },

  // Predicting was turned on (1) or off (0) with F3, for the page's box:
  // Module.alPredecir(si).
  grafo_web_prediccion__sig: 'vi',
  grafo_web_prediccion: function(si) {
    if (Module['alPredecir']) {
      Module['alPredecir'](!!si);
    }
  },

  // Presenter mode on (1) or off (0), its figures as lines, and whether the run is held:
  // Module.alPresentar(si, lineas, enPausa).
  grafo_web_presentador__sig: 'viii',
  grafo_web_presentador: function(si, lineas, enPausa) {
    if (Module['alPresentar']) {
      Module['alPresentar'](!!si, UTF8ToString(lineas).split('\n').slice(0, -1), !!enPausa);
    }
  },

  grafo_web_marcador__sig: 'viii',
  grafo_web_marcador: function(texto, aviso, enPausa) {
    if (Module['alMarcar']) {
      Module['alMarcar'](UTF8ToString(texto), aviso ? UTF8ToString(aviso) : null, !!enPausa);
    }
  },
});
