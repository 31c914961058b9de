// The browser's side of the page back end (backend_web.cpp): the framebuffer drawn into the
// page's canvas through the palette, and the queue of keys that the page's handlers fill. The
// page reaches them as Module.pantalla and Module.teclado.
//
// The canvas has one pixel for each pixel of the device, and the 640 x 480 picture is scaled
// into it by a whole number, between black bars: the browser then shows the canvas as it is,
// which keeps the picture crisp at any device pixel ratio.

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
    },
    OTRA: 10 << 21,
    FIN_ENTRADA: 11 << 21,
    teclas: [],
    // The wait in progress, told of every key that arrives.
    alLlegar: null,
    // The visible canvas (Module.canvas), and the picture at one pixel a pixel in a canvas of
    // its own, to scale from.
    lienzo: null,
    contexto: null,
    copia: null,
    colores: new Uint32Array(16),
    escala: 1,
    x0: 0,
    y0: 0,
    // The rectangles of the picture changed since they were last shown, as x1, y1, x2, y2.
    cambiados: [],

    pulsar: function(codigo) {
      grafoWeb.teclas.push(codigo);
      var avisar = grafoWeb.alLlegar;
      if (avisar) {
        avisar(codigo);
      }
    },

    // False when the page has no canvas the browser can draw in.
    preparar: function() {
      if (grafoWeb.contexto) {
        return true;
      }
      var lienzo = Module['canvas'];
      // Drawn straight to the screen, not through the page's frames: at every pass of a run
      // that saves the browser a third of its work.
      var contexto =
          lienzo ? lienzo.getContext('2d', {alpha: false, desynchronized: true}) : null;
      var copia = document.createElement('canvas');
      copia.width = 640;
      copia.height = 480;
      var contextoCopia = copia.getContext('2d', {alpha: false});
      if (!contexto || !contextoCopia) {
        return false;
      }
      contextoCopia.fillStyle = '#000';
      contextoCopia.fillRect(0, 0, 640, 480);
      grafoWeb.lienzo = lienzo;
      grafoWeb.contexto = contexto;
      grafoWeb.copia = contextoCopia;
      return true;
    },

    // The canvas is now `ancho` x `alto` device pixels: the largest whole scale that fits,
    // centred (cut at 1x when even that does not fit).
    ajustar: function(ancho, alto) {
      if (!grafoWeb.preparar()) {
        return;
      }
      var lienzo = grafoWeb.lienzo;
      ancho = Math.max(1, Math.round(ancho));
      alto = Math.max(1, Math.round(alto));
      if (lienzo.width !== ancho || lienzo.height !== alto) {
        lienzo.width = ancho;
        lienzo.height = alto;
      }
      var escala = Math.max(1, Math.floor(Math.min(ancho / 640, alto / 480)));
      grafoWeb.escala = escala;
      grafoWeb.x0 = Math.floor((ancho - 640 * escala) / 2);
      grafoWeb.y0 = Math.floor((alto - 480 * escala) / 2);
      lienzo.dataset.escala = escala;
      lienzo.dataset.x = grafoWeb.x0;
      lienzo.dataset.y = grafoWeb.y0;
      var contexto = grafoWeb.contexto;
      contexto.imageSmoothingEnabled = false;
      contexto.fillStyle = '#000';
      contexto.fillRect(0, 0, ancho, alto);
      grafoWeb.cambiados.length = 0;
      grafoWeb.mostrar(0, 0, 639, 479);
    },

    // Hands the browser a file to download.
    descargar: function(blob, nombre) {
      var enlace = document.createElement('a');
      enlace.href = URL.createObjectURL(blob);
      enlace.download = nombre;
      enlace.click();
      setTimeout(function() { URL.revokeObjectURL(enlace.href); }, 10000);
    },

    // Shows the rectangle (inclusive) of the picture, already in `copia`.
    mostrar: function(x1, y1, x2, y2) {
      var ancho = x2 - x1 + 1, alto = y2 - y1 + 1, e = grafoWeb.escala;
      grafoWeb.contexto.drawImage(grafoWeb.copia.canvas, x1, y1, ancho, alto,
                                  grafoWeb.x0 + x1 * e, grafoWeb.y0 + y1 * e, ancho * e, alto * e);
    },
  },
  // Module.teclado.caracter('5'); Module.teclado.tecla('ArrowLeft') with the name that a
  // KeyboardEvent gives to a key without a character, false for a key the program has no kind
  // for; Module.teclado.terminar() ends the input of the dialogue.
  $grafoWeb__postset: 'Module["teclado"] = {' +
    'caracter: function(c) { grafoWeb.pulsar(grafoWeb.CARACTER + c.codePointAt(0)); },' +
    'tecla: function(nombre) {' +
    '  var codigo = grafoWeb.TECLAS[nombre];' +
    '  grafoWeb.pulsar(codigo === undefined ? grafoWeb.OTRA : codigo);' +
    '  return codigo !== undefined;' +
    '},' +
    'terminar: function() { grafoWeb.pulsar(grafoWeb.FIN_ENTRADA); },' +
    '};' +
    'Module["pantalla"] = {' +
    'ajustar: function(ancho, alto) { grafoWeb.ajustar(ancho, alto); },' +
    'imagen: function(listo) {' +
    '  if (grafoWeb.preparar()) { grafoWeb.copia.canvas.toBlob(listo, "image/png"); }' +
    '},' +
    '};',

  // A new dialogue: the palette of 16 colours as RGB bytes at `paleta`, no key pending. 0 when
  // the page has no canvas to draw in.
  grafo_web_abrir__deps: ['$grafoWeb'],
  grafo_web_abrir__sig: 'ii',
  grafo_web_abrir: function(paleta) {
    if (!grafoWeb.preparar()) {
      return 0;
    }
    // ImageData holds R, G, B, A bytes: one little-endian word a pixel, as every browser is.
    for (var i = 0; i < 16; ++i) {
      var p = paleta + 3 * i;
      grafoWeb.colores[i] =
          (0xff000000 | HEAPU8[p + 2] << 16 | HEAPU8[p + 1] << 8 | HEAPU8[p]) >>> 0;
    }
    grafoWeb.teclas.length = 0;
    return 1;
  },

  grafo_web_cerrar__deps: ['$grafoWeb'],
  grafo_web_cerrar__sig: 'v',
  grafo_web_cerrar: function() {
    grafoWeb.teclas.length = 0;
    grafoWeb.alLlegar = null;
  },

  // Copies the rectangle (inclusive) of the 640 x 480 colour numbers at `pixeles` into the
  // picture; grafo_web_mostrar shows it. A canvas that has been drawn from is copied whole at
  // the next change, so a frame first changes the picture everywhere, then shows it.
  grafo_web_pintar__deps: ['$grafoWeb'],
  grafo_web_pintar__sig: 'viiiii',
  grafo_web_pintar: function(pixeles, x1, y1, x2, y2) {
    // An image of the rectangle alone: putting a part of a larger one costs the browser the
    // whole of it.
    var ancho = x2 - x1 + 1, alto = y2 - y1 + 1;
    var imagen = new ImageData(ancho, alto);
    var destino = new Uint32Array(imagen.data.buffer), colores = grafoWeb.colores;
    var origen = HEAPU8, i = 0;
    for (var y = y1; y <= y2; ++y) {
      for (var p = pixeles + y * 640 + x1, fin = p + ancho; p < fin; ++p) {
        destino[i++] = colores[origen[p] & 15];
      }
    }
    grafoWeb.copia.putImageData(imagen, x1, y1);
    grafoWeb.cambiados.push(x1, y1, x2, y2);
  },

  grafo_web_mostrar__deps: ['$grafoWeb'],
  grafo_web_mostrar__sig: 'v',
  grafo_web_mostrar: function() {
    var c = grafoWeb.cambiados;
    for (var i = 0; i < c.length; i += 4) {
      grafoWeb.mostrar(c[i], c[i + 1], c[i + 2], c[i + 3]);
    }
    c.length = 0;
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

  // The live figures of a run (empty when none is on) and a notice (null for none), for the
  // page to show: Module.alMarcar(texto, aviso). Module.pantalla.imagen(listo) hands `listo` the
// picture as it is, 640 x 480, as a PNG blob.
  // F12: the 640 x 480 colour numbers at `pixeles` downloaded as a PNG called `nombre`.
  grafo_web_descargar_png__deps: ['$grafoWeb'],
  grafo_web_descargar_png__sig: 'vii',
  grafo_web_descargar_png: function(pixeles, nombre) {
    var lienzo = document.createElement('canvas');
    lienzo.width = 640;
    lienzo.height = 480;
    var imagen = new ImageData(640, 480), destino = new Uint32Array(imagen.data.buffer);
    for (var i = 0; i < 640 * 480; ++i) {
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

  grafo_web_marcador__sig: 'vii',
  grafo_web_marcador: function(texto, aviso) {
    if (Module['alMarcar']) {
      Module['alMarcar'](UTF8ToString(texto), aviso ? UTF8ToString(aviso) : null);
    }
  },
});
