// The crossing: a solution watched or a game played by hand, with the desktop's keys. Who may
// board, whether a crossing may sail, undo, redo and hints are the engine's play session; this
// code shows its frames and moves the boat at the engine's pace.
'use strict';
class CrossingView {
    // `moved` hears the state shown at rest whenever it changes, and null when the crossing closes.
    constructor(elements, wordsOf, moved) {
        this.e = elements;
        this.words = wordsOf;
        this.moved = moved;
        this.session = null; // the engine's Crossing, owned by the page
        this.pace = null;
        this.speed = 1;
        this.motion = null; // { from, to, frames, started }
        this.autoplay = false;
        this.chosen = 0; // the character the arrows chose, 0 for none
        this.names = [];
        this.shownTokens = '';
        this.wire();
    }

    setPace(pace) {
        const keep = this.pace ? this.speed : pace.normal;
        this.pace = pace;
        this.speed = keep;
        this.e.speed.replaceChildren(...pace.speeds.map((speed, index) => {
            const option = document.createElement('option');
            option.value = String(index);
            option.textContent = speed.name;
            return option;
        }));
        this.e.speed.value = String(this.speed);
        this.e.speed.title = this.words().speedKey;
    }

    get playing() { return this.view?.playing ?? false; }

    // Shows `session` watching its solution (start < -1) or playing from `start` (-1: the task's).
    begin(session, start) {
        this.finish();
        this.autoplay = false;
        this.session = session;
        const about = JSON.parse(session.Characters());
        this.names = about.names;
        this.hints = about.hints ? null : { states: about.states, limit: about.hintLimit };
        if (start < -1) session.Watch(); else session.Play(start);
        this.chosen = 0;
        this.shownTokens = '';
        this.e.section.hidden = false;
        this.e.section.classList.toggle('playing', this.isPlay());
        this.say('');
        this.showRest();
        this.applyWords();
        this.rested();
        this.e.section.scrollIntoView({ block: 'nearest' });
        this.e.section.focus({ preventScroll: true });
    }

    isPlay() { return JSON.parse(this.session.View()).playing; }

    close() {
        this.finish();
        this.autoplay = false;
        this.e.section.hidden = true;
        this.moved(null);
    }

    // The state at rest, or null when nothing is shown.
    shownState() { return this.e.section.hidden || !this.view ? null : this.view.state; }

    rested() {
        this.e.section.dataset.position = String(this.view.position);
        this.e.section.dataset.state = String(this.view.state);
        this.moved(this.view.state);
    }

    applyWords() {
        if (!this.session) return;
        const words = this.words();
        this.e.title.textContent = this.playing ? words.playTitle : words.crossingTitle;
        this.e.keys.textContent = this.playing
            ? (this.names.length > 10 ? `${words.playKeys} ${words.playKeysMore}` : words.playKeys)
            : words.watchKeys;
        this.shownTokens = '';
        this.showRest();
    }

    say(text) { this.e.message.textContent = text; }

    // The scene at rest and the controls.
    showRest() {
        if (!this.session) return;
        this.view = JSON.parse(this.session.View());
        this.showFrame(this.view.frame);
        this.updateControls();
    }

    updateControls() {
        const { count, position, playing, atGoal } = this.view;
        const words = this.words();
        this.e.step.textContent = playing ? words.crossings(position) : this.view.step;
        this.e.toStart.disabled = this.e.back.disabled = position === 0;
        this.e.forward.disabled = this.e.toEnd.disabled = position >= count;
        this.e.pause.disabled = count === 0;
        this.e.pause.textContent = this.autoplay ? '‖' : '▷';
        this.e.undo.disabled = position === 0;
        this.e.redo.disabled = position >= count;
        this.e.hint.disabled = this.e.cross.disabled = atGoal;
    }

    showFrame(frame) {
        const tokens = JSON.stringify([frame.start, frame.boat, frame.far, this.chosen, this.playing]);
        if (tokens !== this.shownTokens) {
            this.shownTokens = tokens;
            [frame.start, frame.boat, frame.far].forEach((counts, place) => {
                const into = [this.e.start, this.e.boat, this.e.far][place];
                into.replaceChildren(...counts.flatMap((count, k) =>
                    (count > 0 ? [this.token(k + 1, count, place)] : [])));
            });
        }
        this.e.scene.style.setProperty('--boat-at', String(frame.boatAt));
    }

    token(character, count, place) {
        const button = document.createElement('button');
        button.className = 'token';
        button.dataset.character = String(character);
        button.dataset.place = String(place);
        if (character === this.chosen) button.classList.add('chosen');
        const name = this.names[character - 1];
        button.setAttribute('aria-label', this.words().token(name, count, this.words().places[place]));
        if (this.playing && character <= 10) {
            const key = document.createElement('kbd');
            key.textContent = String(character % 10);
            button.append(key);
        }
        button.append(document.createTextNode(name));
        if (count > 1) {
            const many = document.createElement('span');
            many.className = 'count';
            many.textContent = `×${count}`;
            button.append(many);
        }
        // The keys reach every character (digits, arrows and Space), so Tab skips the tokens.
        button.tabIndex = -1;
        return button;
    }

    // A crossing under way lands at once: anything the user does starts from a state at rest.
    finish() {
        if (!this.motion) return;
        this.motion = null;
        this.landed();
    }

    animate(from) {
        this.view = JSON.parse(this.session.View());
        this.updateControls();
        const { milliseconds } = this.pace.speeds[this.speed];
        this.motion = { from, to: this.view.state, frames: engine.CrossingFrames(milliseconds), started: null };
        this.showFrame(JSON.parse(this.session.CrossingFrame(from, this.view.state, 0)));
        const motion = this.motion;
        const tick = (now) => {
            if (this.motion !== motion) return;
            motion.started ??= now;
            const frame = Math.floor((now - motion.started) / this.pace.interval);
            if (frame >= motion.frames) {
                this.motion = null;
                this.landed();
                this.crossingEnded();
                return;
            }
            const progress = engine.EasedProgress(frame / motion.frames);
            this.showFrame(JSON.parse(this.session.CrossingFrame(motion.from, motion.to, progress)));
            requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
    }

    landed() {
        this.showRest();
        this.rested();
        if (this.view.solved) this.say(this.view.solved);
    }

    crossingEnded() {
        if (!this.autoplay) return;
        if (this.view.position < this.view.count) {
            this.stepTo(this.view.position + 1);
        } else {
            this.autoplay = false;
            this.updateControls();
        }
    }

    stepTo(target) {
        this.finish();
        const from = this.session.GoTo(target);
        if (from >= 0) this.animate(from);
    }

    goTo(position) {
        this.finish();
        this.autoplay = false;
        this.session.GoTo(position);
        this.showRest();
        this.rested();
    }

    back() { this.autoplay = false; this.stepTo(this.view.position - 1); this.updateControls(); }

    forward() { this.autoplay = false; this.stepTo(this.view.position + 1); this.updateControls(); }

    playPause() {
        if (this.playing || this.view.count === 0) return;
        if (this.autoplay) {
            // The crossing under way still lands; only the next one does not start.
            this.autoplay = false;
            this.updateControls();
            return;
        }
        if (this.view.position === this.view.count && !this.motion) this.goTo(0);
        this.autoplay = true;
        if (!this.motion) this.stepTo(this.view.position + 1);
        this.updateControls();
    }

    tokenClick(place, character) {
        if (!this.playing) return;
        this.finish();
        const said = this.session.Board(place, character);
        this.say(said);
        this.showRest();
    }

    tokenKey(character) {
        if (!this.playing) return;
        this.finish();
        if (character === 0) {
            this.session.Unload();
        } else {
            const said = this.session.Pick(character);
            if (said) return;
        }
        this.say('');
        this.showRest();
    }

    cross() {
        if (!this.playing) return;
        this.finish();
        const answer = JSON.parse(this.session.Cross());
        if (answer.refusal !== undefined) {
            if (answer.refusal) this.say(answer.refusal);
            return;
        }
        this.say('');
        this.animate(answer.from);
    }

    undoRedo(step) {
        if (!this.playing) return;
        this.finish();
        this.session.Unload();
        this.say('');
        this.stepTo(this.view.position + step);
        this.updateControls();
    }

    hint() {
        if (!this.playing) return;
        this.finish();
        if (this.hints) {
            this.say(this.words().noHints(this.hints.states, this.hints.limit));
            return;
        }
        this.say(this.session.Hint());
        this.showRest();
    }

    changeSpeed(step) {
        this.speed = Math.min(Math.max(this.speed + step, 0), this.pace.speeds.length - 1);
        this.e.speed.value = String(this.speed);
    }

    choose(step) {
        const count = this.names.length;
        if (!this.playing || count === 0) return;
        this.chosen = this.chosen === 0 ? (step > 0 ? 1 : count) : ((this.chosen - 1 + step + count) % count) + 1;
        this.showFrame(this.view.frame);
    }

    key(event) {
        const target = event.target;
        if (target.closest('select')) return;
        const control = event.ctrlKey || event.metaKey;
        const onButton = target.closest('button') !== null;
        const key = event.key;
        const handled = () => event.preventDefault();
        if (key === ' ') {
            // A focused control answers Space itself, as it does Enter.
            if (onButton && !target.closest('.token')) return;
            handled();
            if (this.playing) { if (this.chosen > 0) this.tokenKey(this.chosen); } else this.playPause();
        } else if (key === 'ArrowUp' || key === 'ArrowDown') {
            if (!this.playing) return;
            handled();
            this.choose(key === 'ArrowUp' ? -1 : 1);
        } else if (key === 'ArrowLeft' || key === 'ArrowRight') {
            handled();
            const step = key === 'ArrowLeft' ? -1 : 1;
            if (this.playing) this.undoRedo(step); else if (step < 0) this.back(); else this.forward();
        } else if (key === 'Home' || key === 'End') {
            handled();
            if (!this.playing) this.goTo(key === 'Home' ? 0 : this.view.count);
        } else if (key === 'Enter') {
            // A focused control answers Enter itself; the tokens leave it to the boat.
            if (onButton && !target.closest('.token')) return;
            handled();
            this.cross();
        } else if (control && (key === 'z' || key === 'y')) {
            handled();
            this.undoRedo(key === 'z' ? -1 : 1);
        } else if (control) {
            return;
        } else if (key === 'h' || key === 'H' || key === '?') {
            handled();
            this.hint();
        } else if (key === '+' || key === '=') {
            handled();
            this.changeSpeed(1);
        } else if (key === '-' || key === '_' || key === '−') {
            handled();
            this.changeSpeed(-1);
        } else if (key === 'Backspace') {
            handled();
            this.tokenKey(0);
        } else if (key === 'Escape') {
            handled();
            this.close();
        } else if (/^[0-9]$/.test(key)) {
            handled();
            const digit = Number(key);
            this.tokenKey(digit === 0 ? 10 : digit);
        }
    }

    wire() {
        const e = this.e;
        e.section.addEventListener('keydown', (event) => this.key(event));
        // A click leaves the keyboard where it was, so Space goes on playing and pausing, as
        // the desktop's buttons, which take the keyboard only by Tab.
        e.section.addEventListener('mousedown', (event) => {
            if (event.target.closest('button') && !event.target.closest('.token')) event.preventDefault();
        });
        e.scene.addEventListener('click', (event) => {
            const token = event.target.closest('.token');
            if (token) {
                this.tokenClick(Number(token.dataset.place), Number(token.dataset.character));
            } else if (event.target.closest('.boat')) {
                this.cross();
            } else {
                return;
            }
            // The token clicked may be drawn anew elsewhere: the keys stay with the crossing.
            this.e.section.focus({ preventScroll: true });
        });
        e.toStart.addEventListener('click', () => this.goTo(0));
        e.toEnd.addEventListener('click', () => this.goTo(this.view.count));
        e.back.addEventListener('click', () => this.back());
        e.forward.addEventListener('click', () => this.forward());
        e.pause.addEventListener('click', () => this.playPause());
        e.undo.addEventListener('click', () => this.undoRedo(-1));
        e.redo.addEventListener('click', () => this.undoRedo(1));
        e.hint.addEventListener('click', () => this.hint());
        e.cross.addEventListener('click', () => this.cross());
        e.speed.addEventListener('change', () => { this.speed = Number(e.speed.value); });
        e.close.addEventListener('click', () => this.close());
    }
}
