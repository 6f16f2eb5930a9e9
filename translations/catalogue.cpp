// The catalogue is this library's resource (":/i18n/orvantrix_en.qm"); the library has no code of its own.
