// The search's own thread: the engine's text comes before this in the worker's script, so
// FerrywiseEngine is defined. Each message asks one thing; progress goes back while it runs.
'use strict';
// A first search of the engine's own makes the browser optimise the search before the user's.
const ready = FerrywiseEngine().then((engine) => {
    engine.WarmUp();
    return engine;
});
self.onmessage = async (event) => {
    const { id, what, tables, asked, language } = event.data;
    const progress = (states, layer, bound) => self.postMessage({ id, progress: { states, layer, bound } });
    try {
        // An engine that could not load (too little memory for it) fails every request.
        const engine = await ready;
        const answer = what === 'solve'
            ? engine.Solve(JSON.stringify(tables), progress, language)
            : engine.Analyse(JSON.stringify(tables), JSON.stringify(asked), progress, language);
        self.postMessage({ id, answer: JSON.parse(answer) });
    } catch (error) {
        self.postMessage({ id, failure: String(error) });
    }
};
